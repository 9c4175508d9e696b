// The one function through which the program tells the user things and asks
// questions.
#pragma once

#include <string>

#include "platform/WinTypes.h"

class CWnd;

// A modal message box with exactly this text (line breaks as "\n") and
// caption (null: the application's name), owned by owner (null: the main
// window). type combines one button set (MB_OK, MB_OKCANCEL, MB_YESNO,
// MB_RETRYCANCEL) with at most one icon (MB_ICON...); without an icon flag the
// box shows none. Returns IDOK, IDCANCEL, IDYES, IDNO or IDRETRY; Escape or
// the close box give IDCANCEL (IDNO for Yes and No), and a box asked
// for while the program is ending (PostQuitMessage) is not shown and gives
// IDABORT_BY_QUIT. With MB_NOESCAPEANSWER, Escape and the close box of Yes and
// No give IDCANCEL: the question is left unanswered.
//
// The box is a wxGenericMessageDialog: tests answer it with wxTEST_DIALOG and
// an expectation on wxMessageDialogBase (tests/gui/GuiTestSupport.h), which
// sees the text, the caption and the style.
int ShowMessageBox(CWnd* owner, const std::string& text, const char* caption, UINT type);
