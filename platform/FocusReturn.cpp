#include "platform/FocusReturn.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <memory>

FocusReturn::FocusReturn(wxWindow* owner) {
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && (!owner || wxGetTopLevelParent(focus) == owner)) {
        owner = wxGetTopLevelParent(focus);
        if (focus != owner) m_focus = focus;
    }
    m_owner = owner;
}

FocusReturn::~FocusReturn() {
    auto* owner = dynamic_cast<wxTopLevelWindow*>(m_owner.get());
    if (!owner || !owner->IsShown()) return;
    wxWindow* focus = m_focus.get();
    if (focus && focus->IsShown() && focus->IsEnabled()) {
        // wxWidgets may still count the control as focused and do nothing.
        gtk_widget_grab_focus(focus->GetHandle());
    } else {
        FocusWindowItself(owner);
    }
    // The window manager activates the window underneath once the modal one
    // is gone, and GTK loses track of its focus on the way: the focus is
    // given again then to whatever holds it, which may be a field the
    // program chose meanwhile.
    auto done = std::make_shared<bool>(false);
    auto focusAgain = [owner, done] {
        if (*done) return;
        *done = true;
        if (GtkWidget* current = gtk_window_get_focus(GTK_WINDOW(owner->GetHandle()))) {
            gtk_widget_grab_focus(current);
        } else {
            FocusWindowItself(owner);
        }
    };
    owner->Bind(wxEVT_ACTIVATE, [focusAgain](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive()) focusAgain();
    });
    // Already active (no window manager, or it was quick): now.
    owner->CallAfter([owner, focusAgain] {
        if (owner->IsActive()) focusAgain();
    });
}

void FocusWindowItself(wxWindow* topLevel) {
    // The client area of a wxWidgets window is a widget of its own; focused,
    // it hands the window's keys to the window.
    if (!topLevel || !topLevel->m_wxwindow) return;
    gtk_widget_set_can_focus(topLevel->m_wxwindow, TRUE);
    gtk_widget_grab_focus(topLevel->m_wxwindow);
}
