// The PNG files of the application icon, compiled into the program
// (ApplicationIconImages.cpp is generated from icon-*.png by EmbedIcons.cmake).
#pragma once

#include <cstddef>

struct ApplicationIconImage {
    int size;  // width and height in pixels
    const unsigned char* png;
    std::size_t length;
};

extern const ApplicationIconImage kApplicationIconImages[];
extern const std::size_t kApplicationIconImageCount;
