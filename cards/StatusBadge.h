// Status badges: 110 x 20 bitmaps with a coloured background, a one-pixel
// black frame and a centred black word. The red and the green badge are made
// once and shared by every panel; a card due soon renders its own yellow one.
#pragma once

#include "platform/Gdi.h"
#include "platform/WinTypes.h"

inline constexpr int BADGE_WIDTH = 110;
inline constexpr int BADGE_HEIGHT = 20;

inline constexpr COLORREF BADGE_OVERDUE_COLOUR = RGB(255, 0, 0);
inline constexpr COLORREF BADGE_PAID_COLOUR = RGB(0, 255, 0);
inline constexpr COLORREF BADGE_DUE_SOON_COLOUR = RGB(255, 255, 0);
inline constexpr COLORREF BADGE_FRAME_COLOUR = RGB(0, 0, 0);

// The drawing tools every badge is rendered with, made once per process.
extern CBrush g_frameBrush;
extern CDC g_badgeDC;
// The shared badges, made with the first panel; null before.
extern CBitmap* g_overdueBadge;
extern CBitmap* g_okBadge;

// Makes g_frameBrush and g_badgeDC the first time; later calls do nothing.
void CreateBadgeTools();
// Makes g_overdueBadge and g_okBadge the first time; later calls do nothing.
void CreateFixedBadges();

// A new badge with text on colour; the caller owns it. When the bitmap cannot
// be made it stays empty and shows nothing.
CBitmap* CreateStatusBadge(COLORREF colour, const char* text);
