#include "platform/FocusReturn.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

FocusReturn::FocusReturn(wxWindow* modal) {
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* owner = focus ? wxGetTopLevelParent(focus) : nullptr;
    if (!owner && modal)
        owner = modal->GetParent() ? wxGetTopLevelParent(modal->GetParent()) : nullptr;
    if (owner == modal) return;
    m_owner = owner;
    if (focus && focus != owner) m_focus = focus;
}

FocusReturn::~FocusReturn() {
    wxWindow* owner = m_owner.get();
    if (!owner || !owner->IsShown()) return;
    GtkWidget* window = owner->GetHandle();
    if (GTK_IS_WINDOW(window)) gtk_window_present(GTK_WINDOW(window));
    wxWindow* focus = m_focus.get();
    if (focus && focus->IsShown() && focus->IsEnabled()) {
        // wxWidgets still counts the control as focused and would do nothing.
        gtk_widget_grab_focus(focus->GetHandle());
    } else {
        FocusWindowItself(owner);
    }
}

void FocusWindowItself(wxWindow* topLevel) {
    // The client area of a wxWidgets window is a widget of its own; focused,
    // it hands the window's keys to the window.
    if (!topLevel || !topLevel->m_wxwindow) return;
    gtk_widget_set_can_focus(topLevel->m_wxwindow, TRUE);
    gtk_widget_grab_focus(topLevel->m_wxwindow);
}
