#include "platform/gtk/FocusReturn.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <map>

#include "platform/gtk/PresentWindow.h"

namespace {

// The windows that give the focus again at their next activation. Each gets
// its activation handler once, for as long as it lives, however many modal
// windows open over it.
std::map<wxWindow*, bool>& PendingRefocus() {
    static std::map<wxWindow*, bool> pending;
    return pending;
}

void RefocusIfPending(wxTopLevelWindow* owner) {
    auto found = PendingRefocus().find(owner);
    if (found == PendingRefocus().end() || !found->second) return;
    found->second = false;
    FocusAgain(owner);
}

void RefocusAtNextActivation(wxTopLevelWindow* owner) {
    auto [entry, added] = PendingRefocus().try_emplace(owner, true);
    entry->second = true;
    if (!added) return;
    owner->Bind(wxEVT_ACTIVATE, [owner](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive()) RefocusIfPending(owner);
    });
    owner->Bind(wxEVT_DESTROY, [owner](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == owner) PendingRefocus().erase(owner);
    });
}

// The control of window (or of its children) made of widget; null for none.
wxWindow* ControlOfWidget(wxWindow* window, GtkWidget* widget) {
    if (!widget) return nullptr;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel()) continue;
        if (child->GetHandle() == widget || child->GetConnectWidget() == widget) return child;
        if (wxWindow* inner = ControlOfWidget(child, widget)) return inner;
    }
    return nullptr;
}

}  // namespace

FocusReturn::FocusReturn(wxWindow* owner) {
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && (!owner || wxGetTopLevelParent(focus) == owner)) {
        owner = wxGetTopLevelParent(focus);
        if (focus != owner) m_focus = focus;
    } else if (owner) {
        // A popup menu (the window menu) took the keys: the control that
        // had them is still the window's focus for GTK.
        m_focus = ControlOfWidget(owner, gtk_window_get_focus(GTK_WINDOW(owner->m_widget)));
    }
    m_owner = owner;
}

FocusReturn::~FocusReturn() {
    auto* owner = dynamic_cast<wxTopLevelWindow*>(m_owner.get());
    if (!owner || !owner->IsShown()) return;
    wxWindow* focus = m_focus.get();
    if (focus && focus->IsShown() && focus->IsEnabled()) {
        // wxWidgets may still count the control as focused and do nothing.
        // A list takes the focus in the tree inside its scroller.
        gtk_widget_grab_focus(focus->GetConnectWidget());
    } else {
        FocusWindowItself(owner);
    }
    // The window manager activates the window underneath once the modal one
    // is gone, and GTK loses track of its focus on the way: the focus is
    // given again then to whatever holds it, which may be a field the
    // program chose meanwhile.
    RefocusAtNextActivation(owner);
    // Some window managers (xfwm4) activate the window that was active
    // before the modal one opened, which may be the main window a dialog
    // runs modally over: the keys would go to a disabled window. The window
    // underneath asks to be active itself.
    // It asks again for a moment while it is not active, as the window
    // manager may decide after the first request (or give the activation
    // to nobody).
    if (!owner->IsActive()) {
        PresentNow(owner);
        AskAgainUntilActive(owner);
    }
    // Already active (no window manager, or it was quick): now.
    owner->CallAfter([owner] {
        if (owner->IsActive()) RefocusIfPending(owner);
    });
}

void FocusAgain(wxWindow* topLevel) {
    if (!topLevel || !topLevel->m_widget) return;
    GtkWidget* current = gtk_window_get_focus(GTK_WINDOW(topLevel->m_widget));
    if (current && current != topLevel->m_wxwindow) {
        gtk_widget_grab_focus(current);
    } else {
        FocusWindowItself(topLevel);
    }
}

void FocusWindowItself(wxWindow* topLevel) {
    // The client area of a wxWidgets window is a widget of its own; focused,
    // it hands the window's keys to the window. It may take the focus only
    // for the moment of the grab: a container that can take the focus keeps
    // Tab on itself and never passes it to its controls, whereas one that
    // merely holds it passes the first Tab to its first control (Shift+Tab
    // to its last).
    if (!topLevel || !topLevel->m_wxwindow) return;
    gtk_widget_set_can_focus(topLevel->m_wxwindow, TRUE);
    gtk_widget_grab_focus(topLevel->m_wxwindow);
    gtk_widget_set_can_focus(topLevel->m_wxwindow, FALSE);
}
