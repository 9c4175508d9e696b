/*
 * Prints one prefixed line; percent signs in the text stay literal.
 */
#include "app/ErrorLine.h"

#include <cstdio>

void PrintErrorLine(const std::string& text) {
    std::fprintf(stderr, "%s%s\n", ERROR_LINE_PREFIX, text.c_str());
}
