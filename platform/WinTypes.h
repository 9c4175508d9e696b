// The plain values of the window system the program is written against:
// result codes, message-box flags, show commands, control styles, colours and
// rectangles. Only what the program uses; the numbers are those of Win32 so
// that code and documentation read the same.
#pragma once

#include <cstdint>

#include "system/Geometry.h"

using UINT = unsigned int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;

// Red, green and blue in the low three bytes, red lowest.
constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF colour) {
    return colour & 0xFF;
}
constexpr int GetGValue(COLORREF colour) {
    return (colour >> 8) & 0xFF;
}
constexpr int GetBValue(COLORREF colour) {
    return (colour >> 16) & 0xFF;
}

// Dialog results and the commands of the standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// What DoModal and MessageBox return when the program is ending (PostQuitMessage).
inline constexpr int IDABORT_BY_QUIT = -1;
// A template control without an ID of its own (labels, group boxes).
inline constexpr int IDC_STATIC = -1;

// Message-box buttons and icons; one of each group may be combined.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
// The program's own: with MB_YESNO, Escape and the close box leave the
// question unanswered (IDCANCEL) instead of answering No, for a question
// whose No throws something away.
inline constexpr UINT MB_NOESCAPEANSWER = 0x10000000;

// CWnd::ShowWindow commands.
inline constexpr int SW_HIDE = 0;
// SetWindowPos: what it leaves as it is.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;

inline constexpr int SW_SHOWNORMAL = 1;  // restore and activate
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;  // show in the present state
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// System commands delivered to CWnd::OnSysCommand.
inline constexpr UINT SC_MINIMIZE = 0xF020;

// Window styles. Children are always WS_CHILD; WS_VISIBLE decides whether a
// control created at run time is shown.
inline constexpr UINT WS_CHILD = 0x40000000;
inline constexpr UINT WS_VISIBLE = 0x10000000;
inline constexpr UINT WS_BORDER = 0x00800000;
inline constexpr UINT WS_VSCROLL = 0x00200000;
inline constexpr UINT WS_GROUP = 0x00020000;  // first radio button of a group
inline constexpr UINT WS_TABSTOP = 0x00010000;

// Button styles (the kind of a CButton).
inline constexpr UINT BS_PUSHBUTTON = 0x0;
inline constexpr UINT BS_DEFPUSHBUTTON = 0x1;
inline constexpr UINT BS_AUTORADIOBUTTON = 0x9;
inline constexpr UINT BS_GROUPBOX = 0x7;
inline constexpr UINT BS_TYPEMASK = 0xF;

// Static styles (the kind of a CStatic and its alignment).
inline constexpr UINT SS_LEFT = 0x0;
inline constexpr UINT SS_RIGHT = 0x2;
inline constexpr UINT SS_ICON = 0x3;
inline constexpr UINT SS_SIMPLE = 0xB;
inline constexpr UINT SS_BITMAP = 0xE;
inline constexpr UINT SS_TYPEMASK = 0x1F;

// Edit styles.
inline constexpr UINT ES_LEFT = 0x0;
inline constexpr UINT ES_CENTER = 0x1;
inline constexpr UINT ES_AUTOHSCROLL = 0x80;

// List box styles.
inline constexpr UINT LBS_NOTIFY = 0x1;
inline constexpr UINT LBS_NOINTEGRALHEIGHT = 0x100;

// Check states of radio buttons.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// List box results.
inline constexpr int LB_ERR = -1;

// CDC::DrawText formats.
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_VCENTER = 0x4;
inline constexpr UINT DT_SINGLELINE = 0x20;

// Mouse events as the notification-area icon reports them (second parameter).
inline constexpr LPARAM WM_MOUSEMOVE = 0x200;
inline constexpr LPARAM WM_LBUTTONDOWN = 0x201;
inline constexpr LPARAM WM_LBUTTONUP = 0x202;
inline constexpr LPARAM WM_LBUTTONDBLCLK = 0x203;
inline constexpr LPARAM WM_RBUTTONDOWN = 0x204;
inline constexpr LPARAM WM_RBUTTONUP = 0x205;

// Program-defined window messages start here.
inline constexpr UINT WM_USER = 0x400;

// Menu item flags for CMenu::AppendMenu.
inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_SEPARATOR = 0x800;

using CPoint = Point;

struct CSize {
    int cx = 0;
    int cy = 0;
};

using CRect = Rect;

// A top-level window's show state and its normal (restored) rectangle in
// screen pixels, frame included.
struct WINDOWPLACEMENT {
    int showCmd = SW_SHOWNORMAL;
    CRect rcNormalPosition;
};
