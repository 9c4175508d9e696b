// Hands the keyboard focus back to the window underneath when a nested modal
// window (a dialog or a message box) closes.
#pragma once

#include <wx/window.h>
// after wx/window.h, which brings what they need
#include <wx/toplevel.h>
#include <wx/weakref.h>

// GTK leaves no control of the window underneath focused when a modal window
// above it closes, so Escape and Enter would do nothing there until the user
// clicks. Made when the modal window opens, it gives the focus back, when it
// goes, to the control that had it then, or else to the window underneath
// itself (with no control focused, as the main window starts). Made before
// the modal window takes the focus, with the window it opens over (or null).
class FocusReturn {
public:
    explicit FocusReturn(wxWindow* owner);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    wxWeakRef<wxWindow> m_focus;
    wxWeakRef<wxWindow> m_owner;
};

// Gives the keyboard focus to a top-level window itself, with no control of
// it focused: its keys still reach it (Enter is then command 1), and GTK does
// not hand its first button the focus when it is shown.
void FocusWindowItself(wxWindow* topLevel);

// Gives the keyboard focus again to what holds it in a top-level window (a
// control, or the window itself), as GTK may have lost track of it while the
// window was hidden or another was active.
void FocusAgain(wxWindow* topLevel);
