// Where the main window is while the program keeps watch: in front, hidden
// (only the notification-area icon can bring it back) or minimised. It goes
// away when nothing needs attention and comes back at the user's press, and
// it is never hidden while no icon is on the screen: a window put away
// while the icon is missing is minimised, and hides once the icon comes;
// put away while a tray has yet to say whether it shows the icon, it waits
// for the answer.
#pragma once

enum class WindowState { Shown, Hidden, Minimised };

// The notification-area icon as the window sees it: on the screen; asked
// for, with a tray still to say whether it shows it (also the start's wait
// for a tray to come); or not on the screen (none asked for, or no tray
// shows it).
enum class IconState { OnScreen, Waiting, Gone };

enum class AwayEvent {
    Press,           // the icon, its menu's Open, the notification, a second start
    CheckAttention,  // a check found a card that needs attention
    CheckClear,      // a check found none (the start's check too)
    Minimise,        // the user minimised the window
    IconGone,        // the host dropped the item, or the tray went
    IconShown,       // an icon came: a host shows the item, or a tray took it
    TrayWaitOver,    // the start's wait for a notification area ended
};

enum class WindowMove {
    Stay,          // left as it is
    BringToFront,  // shown, restored and raised as the user asked
    Show,          // shown and restored
    Hide,
    Minimise,
};

struct AwayStep {
    WindowMove move;
    // Put away while the icon was missing or not yet known: hide when it
    // comes.
    bool hideWhenIconShows;

    bool operator==(const AwayStep&) const = default;
};

// The one transition: what the window does on event, given where it is,
// the icon, and whether it is to hide once the icon shows.
AwayStep NextAwayStep(AwayEvent event, WindowState window, IconState icon, bool hideWhenIconShows);

// The state the window keeps between events: whether it hides once the
// icon shows. The window and the icon are read afresh at each event, since
// the user and the desktop change them too.
class AwayState {
public:
    WindowMove On(AwayEvent event, WindowState window, IconState icon) {
        const AwayStep step = NextAwayStep(event, window, icon, m_hideWhenIconShows);
        m_hideWhenIconShows = step.hideWhenIconShows;
        return step.move;
    }
    bool HidesWhenIconShows() const { return m_hideWhenIconShows; }

private:
    bool m_hideWhenIconShows = false;
};
