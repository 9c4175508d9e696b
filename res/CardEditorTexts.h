// What the card editor says when a field is wrong. In English; each is
// translated where it is used.
#pragma once

#include "system/Translation.h"

// The editor's title when it adds a card and when it changes one.
inline constexpr char ADD_TITLE[] = TRANSLATABLE("Add a new card");
inline constexpr char EDIT_TITLE[] = TRANSLATABLE("Edit an existing card");

inline constexpr char EMPTY_DESCRIPTION_MESSAGE[] =
    TRANSLATABLE("The description cannot be empty.");
inline constexpr char CLOSING_DAY_MESSAGE[] =
    TRANSLATABLE("The closing day must be between 1 and 31.");
inline constexpr char DUE_DAY_MESSAGE[] = TRANSLATABLE("The due day must be between 1 and 31.");
// "%1": the date's form in the user's language ("mm/dd/yyyy").
inline constexpr char LAST_PAID_MESSAGE[] = TRANSLATABLE("Last paid date must be in %1 format.");
