#include "rules/StartupDecision.h"

#include "settings/RunSettings.h"

StartupAction DecideStartup(int32_t runType, int32_t cardCount, bool needsAttention,
                            bool stayOpen) {
    // With no cards the user is asked, whatever the run type and "stayopen".
    if (cardCount <= 0) return StartupAction::OfferToAddCards;
    if (needsAttention) return StartupAction::ShowAndWatch;
    if (runType == RUNTYPE_ONCE)
        return stayOpen ? StartupAction::StayOpen : StartupAction::EndQuietly;
    if (runType == RUNTYPE_DAILY) return StartupAction::HideAndWatch;
    // Any other stored run type neither hides nor ends.
    return StartupAction::ShowAndWatch;
}
