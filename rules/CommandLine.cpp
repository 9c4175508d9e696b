/*
 * Cuts the program path off the front of the raw line, then compares what follows its spaces with
 * one word.
 */
#include "rules/CommandLine.h"

CommandLine ParseCommandLine(const std::string& raw) {
    CommandLine result;
    const bool quoted = !raw.empty() && raw[0] == '"';
    const size_t start = quoted ? 1 : 0;
    const size_t end = raw.find(quoted ? '"' : ' ', start);
    if (end == std::string::npos) {
        result.programPath = raw.substr(start);
        return result;
    }
    result.programPath = raw.substr(start, end - start);

    // With nothing after the path, argument ends up equal to raw.size(), a position compare still
    // accepts.
    size_t argument = end + 1;
    while (argument < raw.size() && raw[argument] == ' ') ++argument;
    // The whole rest is compared, so "app stayopen " with a trailing space leaves stayOpen false.
    result.stayOpen = raw.compare(argument, std::string::npos, "stayopen") == 0;
    return result;
}
