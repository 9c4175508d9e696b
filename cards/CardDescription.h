// How long a card's description may be, and how it is shown. The stored text
// stays as it is in the settings file, however long, until the user changes
// it: only what is shown is cut, and only a text the user typed is limited.
#pragma once

#include <cstddef>
#include <string>

// The longest description the card editor keeps, in characters (not bytes).
inline constexpr size_t MAX_DESCRIPTION_CHARACTERS = 49;

// The end of a description shown cut.
inline constexpr char DESCRIPTION_ELLIPSIS[] = "\u2026";

// The description as panels, the tray and the notification show it: decoded
// for display, and cut to its first 49 characters followed by "…" when it is
// longer. The tooltip shows the whole text instead.
std::string ShownDescription(const std::string& description);

// The panel's caption: the shown description with every "&" doubled, since a
// caption takes a single "&" as the mark of a keyboard mnemonic.
std::string PanelCaption(const std::string& description);

// Whether a stored description is longer than the editor keeps.
bool IsDescriptionTooLong(const std::string& description);
