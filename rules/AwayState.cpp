#include "rules/AwayState.h"

namespace {

// Out of the way: hidden while the icon can bring the window back; while a
// tray is still to say whether it shows the icon, left as it is until it
// does; else minimised until an icon comes.
AwayStep PutAway(IconState icon) {
    switch (icon) {
        case IconState::OnScreen:
            return {WindowMove::Hide, false};
        case IconState::Waiting:
            return {WindowMove::Stay, true};
        case IconState::Gone:
            break;
    }
    return {WindowMove::Minimise, true};
}

}  // namespace

AwayStep NextAwayStep(AwayEvent event, WindowState window, IconState icon, bool hideWhenIconShows) {
    const AwayStep stay{WindowMove::Stay, hideWhenIconShows};
    switch (event) {
        case AwayEvent::Press:
            return {WindowMove::BringToFront, false};
        case AwayEvent::CheckAttention:
            // The card in front stays in front when an icon comes later.
            return {WindowMove::Show, false};
        case AwayEvent::CheckClear:
            return PutAway(icon);
        case AwayEvent::Minimise:
            // The user's own minimise stays unless the icon can take its place.
            return icon == IconState::OnScreen ? AwayStep{WindowMove::Hide, hideWhenIconShows}
                                               : stay;
        case AwayEvent::IconGone:
            // Nothing on the screen would bring a hidden window back.
            if (window == WindowState::Hidden || hideWhenIconShows) return PutAway(icon);
            return stay;
        case AwayEvent::IconShown:
            return hideWhenIconShows ? AwayStep{WindowMove::Hide, false} : stay;
        case AwayEvent::TrayWaitOver:
            if (icon == IconState::Gone && hideWhenIconShows) return PutAway(icon);
            return stay;
    }
    return stay;
}
