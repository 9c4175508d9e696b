/*
 * Keeps a count per window pointer, so that a caller can compare two readings to notice a put-away
 * in between.
 */
#include "platform/gtk/PutAway.h"

#include <map>

namespace {

std::map<wxWindow*, unsigned>& PutAwayCounts() {
    static std::map<wxWindow*, unsigned> counts;
    return counts;
}

}  // namespace

void StopAskingToBeActive(wxWindow* topLevel) {
    ++PutAwayCounts()[topLevel];
}

unsigned TimesPutAway(wxWindow* topLevel) {
    const auto found = PutAwayCounts().find(topLevel);
    return found == PutAwayCounts().end() ? 0 : found->second;
}
