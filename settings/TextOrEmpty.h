// The settings functions take the caller's C strings, where a null pointer
// stands for the empty text.
#pragma once

inline const char* TextOrEmpty(const char* text) {
    return text ? text : "";
}
