/*
 * Both functions work on the window's native GTK widget and act only when that widget is itself a
 * scrolled window; a null window or one without a handle is passed over. The change callback
 * crosses GTK's C signal interface as a heap-allocated std::function, which one plain function
 * calls and another frees.
 */
#include "platform/gtk/ScrollBars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void UseClassicScrollBars(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

namespace {

void RunChangeHandler(GtkAdjustment*, gpointer handler) {
    (*static_cast<std::function<void()>*>(handler))();
}

// GTK calls this when the signal connection is destroyed, so the connection is the function
// object's only owner.
void DeleteChangeHandler(gpointer handler, GClosure*) {
    delete static_cast<std::function<void()>*>(handler);
}

}  // namespace

void OnScrollPositionChange(wxWindow* window, std::function<void()> onChange) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget)) return;
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(widget));
    // The handler lives as long as the adjustment, which goes with the area.
    g_signal_connect_data(vertical, "value-changed", G_CALLBACK(RunChangeHandler),
                          new std::function<void()>(std::move(onChange)), DeleteChangeHandler,
                          GConnectFlags{});
}
