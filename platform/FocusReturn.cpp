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
    } else if (GTK_IS_WINDOW(window)) {
        // The window itself takes the keys, and no control is chosen for it.
        gtk_window_set_focus(GTK_WINDOW(window), nullptr);
    }
}
