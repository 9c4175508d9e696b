/*
 * Renders badges into new bitmaps through one shared memory DC and frame brush, made on first use.
 * The two fixed badges are kept here until the window system ends; any other belongs to the
 * caller.
 */
#include "cards/StatusBadge.h"

#include "cards/CardRecord.h"
#include "platform/WinApp.h"

CBrush g_frameBrush;
CDC g_badgeDC;
CBitmap* g_overdueBadge = nullptr;
CBitmap* g_okBadge = nullptr;

namespace {

bool g_badgeToolsMade = false;

// The shared badges and tools go before the window system does.
void ReleaseBadgeResources() {
    delete g_overdueBadge;
    g_overdueBadge = nullptr;
    delete g_okBadge;
    g_okBadge = nullptr;
    g_badgeDC.DeleteDC();
    g_badgeToolsMade = false;
}

}  // namespace

void CreateBadgeTools() {
    if (g_badgeToolsMade) return;
    g_badgeToolsMade = true;
    g_frameBrush.CreateSolidBrush(BADGE_FRAME_COLOUR);
    g_badgeDC.CreateCompatibleDC(nullptr);
    // Registered behind the flag, so repeated calls do not queue the release again.
    CallAtWindowSystemEnd(&ReleaseBadgeResources);
}

void CreateFixedBadges() {
    if (g_overdueBadge && g_okBadge) return;
    // The translated word is drawn into the bitmap, so a later change of language does not alter
    // it.
    g_overdueBadge = CreateStatusBadge(BADGE_OVERDUE_COLOUR, Tr(OVERDUE_BADGE_TEXT).c_str());
    g_okBadge = CreateStatusBadge(BADGE_PAID_COLOUR, Tr(PAID_BADGE_TEXT).c_str());
}

CBitmap* CreateStatusBadge(COLORREF colour, const char* text) {
    CreateBadgeTools();
    auto* badge = new CBitmap;
    badge->CreateBitmap(BADGE_WIDTH, BADGE_HEIGHT, 1, 32);
    CBitmap* previous = g_badgeDC.SelectObject(badge);
    g_badgeDC.SetBkColor(colour);
    g_badgeDC.FillSolidRect({0, 0, BADGE_WIDTH, BADGE_HEIGHT}, colour);
    // Drawn after the fill, which covers the whole bitmap and would erase the frame.
    g_badgeDC.FrameRect({0, 0, BADGE_WIDTH, BADGE_HEIGHT}, &g_frameBrush);
    // Centred across, from the top of the area inside the frame down.
    g_badgeDC.DrawText(text ? text : "", {1, 2, BADGE_WIDTH - 1, BADGE_HEIGHT - 1}, DT_CENTER);
    // GDI cannot delete a bitmap still selected into a DC, so the badge is deselected before it is
    // handed over.
    g_badgeDC.SelectObject(previous);
    return badge;
}
