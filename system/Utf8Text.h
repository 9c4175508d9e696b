// Counting, cutting and showing texts held as bytes that are meant to be
// UTF-8 but may come from a file edited by hand in another encoding. Every
// function here reads such bytes the same way: a valid UTF-8 sequence is one
// character, and every byte that is not part of one is a character of its
// own (read as Windows-1252 when shown).
#pragma once

#include <cstddef>
#include <string>

// The number of characters of text.
size_t CountCharacters(const std::string& text);

// The first maxCharacters characters of text; never splits a character.
std::string CutToCharacters(const std::string& text, size_t maxCharacters);

// The text as valid UTF-8, to be shown: valid sequences stay as they are,
// every other byte becomes the Windows-1252 character of that byte. The
// window, its tooltips, the tray's tooltip and the notification all show
// texts converted here, so they never disagree.
std::string ShownText(const std::string& text);
