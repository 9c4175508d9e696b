#include <cstdint>
#include <string>

#include "platform/ResourceLookup.h"

namespace {

struct ContextPage {
    uintptr_t context;
    const char* page;
};

// The context numbers of the help project and their pages, generated from the
// [ALIAS] and [MAP] sections of res/help/Duedatekeeper.hhp.
constexpr ContextPage kContextPages[] = {
#include "HelpContextPages.inc"
};

}  // namespace

std::string LoadHelpPageResource(uintptr_t context) {
    for (const ContextPage& entry : kContextPages) {
        if (entry.context == context) return entry.page;
    }
    return {};
}
