// Cutting a UTF-8 text to a number of bytes without splitting a character.
#pragma once

#include <cstddef>
#include <string>

// The longest prefix of text of at most maxBytes bytes that ends on a whole
// character. Bytes that are not part of a valid UTF-8 sequence count as one
// character each, so a text in another encoding is cut at maxBytes.
std::string CutUtf8(const std::string& text, size_t maxBytes);
