#include "platform/FocusReturn.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <memory>

namespace {

// Puts the keyboard focus on focus, or on owner itself without a control.
void GiveFocusBack(wxWindow* owner, wxWindow* focus) {
    if (focus && focus->IsShown() && focus->IsEnabled()) {
        // wxWidgets may still count the control as focused and do nothing.
        gtk_widget_grab_focus(focus->GetHandle());
    } else {
        FocusWindowItself(owner);
    }
}

}  // namespace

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
    // The window manager activates the window underneath once the modal one
    // is gone; the focus is given back then, as GTK takes it away on the way.
    auto focus = std::make_shared<wxWeakRef<wxWindow>>(m_focus.get());
    auto done = std::make_shared<bool>(false);
    auto giveBack = [owner, focus, done] {
        if (*done) return;
        *done = true;
        GiveFocusBack(owner, focus->get());
    };
    owner->Bind(wxEVT_ACTIVATE, [giveBack](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive()) giveBack();
    });
    // Already active (no window manager, or it was quick): now.
    owner->CallAfter([owner, giveBack] {
        if (owner->IsActive()) giveBack();
    });
}

void FocusWindowItself(wxWindow* topLevel) {
    // The client area of a wxWidgets window is a widget of its own; focused,
    // it hands the window's keys to the window.
    if (!topLevel || !topLevel->m_wxwindow) return;
    gtk_widget_set_can_focus(topLevel->m_wxwindow, TRUE);
    gtk_widget_grab_focus(topLevel->m_wxwindow);
}
