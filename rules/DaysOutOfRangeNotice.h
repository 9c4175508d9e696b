// The notice said once at start about closing and due days outside 1..31 in
// the settings file. Such a day can only come from a file edited by hand; the
// card counts it as the nearest day the card editor accepts, and the file
// keeps it until the user edits the card.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cards/CardRecord.h"

// The text of the notice, one line per day out of range, or nothing when
// every day is in range.
std::optional<std::string> DaysOutOfRangeNotice(const std::vector<const CardRecord*>& cards);
