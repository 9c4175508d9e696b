// Texts with numbered places ("%1", "%2", ...) for values that differ from
// one time to the next, as translators keep the places' order free.
#pragma once

#include <string>
#include <vector>

// text with every "%N" (N from 1 to 9) replaced by values[N - 1], in one
// pass: a value that itself holds "%2" stays as it is. A place with no value
// given stays as it is, and a value with no place is left out.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& values);
