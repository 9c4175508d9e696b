// The notification-area icon as it tells how the cards stand: the
// application icon with a red dot when a card is overdue, a yellow dot when
// one is due, and plain when every card is paid; while a card needs
// attention, trays that show an attention state show the whole icon on a disc
// of the mark's colour, which reads at a glance where a dot does not.
#pragma once

#include <wx/iconbndl.h>

#include "rules/CardsStanding.h"

// The sizes trays show, in pixels.
inline constexpr int kTrayIconSizes[] = {16, 22, 24, 32, 48};

// The mark sits in the icon's bottom-right corner: a dot of this diameter
// (pixels) with a one-pixel dark ring, so that it reads on any panel colour.
int TrayMarkDiameter(int iconSize);

// The dot's colours: red for overdue, yellow for due, and its ring.
struct TrayMarkColour {
    unsigned char red, green, blue;
};
inline constexpr TrayMarkColour kTrayOverdueMark{255, 0, 0};
inline constexpr TrayMarkColour kTrayDueMark{255, 255, 0};
inline constexpr TrayMarkColour kTrayMarkRing{40, 40, 40};

// The margin (pixels) between the attention disc's edge and the icon on it.
int TrayAttentionInset(int iconSize);

// The application icon at every tray size, marked for the cards' state.
wxIconBundle TrayIconImage(const wxIconBundle& applicationIcon, CardsMark mark);

// The marked icon, made smaller by the inset on each side, on a disc of the
// mark's colour filling the square; the marked icon itself for no mark.
wxIconBundle TrayAttentionImage(const wxIconBundle& applicationIcon, CardsMark mark);
