/*
 * Runs a callback once after a top-level window's first map event. The callback and a weak
 * reference to the window travel in a heap record owned by the signal connection, which frees it
 * when the handler is disconnected or the widget is destroyed.
 */
#include "platform/gtk/FirstMap.h"

#include <gtk/gtk.h>
#include <wx/weakref.h>

namespace {

struct Waiting {
    wxWeakRef<wxTopLevelWindow> window;
    std::function<void()> then;
    gulong handler = 0;
};

gboolean OnMapEvent(GtkWidget* widget, GdkEvent*, gpointer data) {
    auto* waiting = static_cast<Waiting*>(data);
    wxTopLevelWindow* window = waiting->window;
    // Taken out before the disconnect, which gives up the record holding it.
    std::function<void()> then = std::move(waiting->then);
    g_signal_handler_disconnect(widget, waiting->handler);  // frees waiting
    // Its turn comes after the events of the map, the first draw among them.
    if (window && then) window->CallAfter(std::move(then));
    // FALSE lets the remaining map-event handlers run.
    return FALSE;
}

void FreeWaiting(gpointer data, GClosure*) {
    delete static_cast<Waiting*>(data);
}

}  // namespace

void CallAfterFirstMap(wxTopLevelWindow* window, std::function<void()> then) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget) return;
    auto* waiting = new Waiting{window, std::move(then), 0};
    waiting->handler = g_signal_connect_data(widget, "map-event", G_CALLBACK(&OnMapEvent), waiting,
                                             &FreeWaiting, GConnectFlags(0));
}
