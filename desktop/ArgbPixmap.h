// An icon image as desktop services carry it: a square of ARGB32 pixels,
// each as four bytes A, R, G, B (network byte order), row after row.
#pragma once

#include <cstdint>
#include <vector>

struct ArgbPixmap {
    int size = 0;
    std::vector<uint8_t> argb;

    bool operator==(const ArgbPixmap&) const = default;
};
