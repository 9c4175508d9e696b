/*
 * Offers Enter and a few navigation keys to a callback ahead of the focused control. A handler on
 * the window's general event signal turns a key press into a wxWidgets key code and passes it on,
 * and the callback's answer becomes the signal's, so true ends the key there. The callback is a
 * heap copy that the signal connection owns and deletes.
 */
#include "platform/gtk/KeysFirst.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <wx/defs.h>
#include <wx/window.h>

namespace {

// Returns 0 for a key to leave alone. Shift+Home gives 0, while Home with Caps Lock on still gives
// WXK_HOME, as the mask leaves the lock keys out.
int KeyCodeOf(const GdkEventKey* key) {
    constexpr guint kModifiers = GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK;
    if (key->state & kModifiers) return 0;
    switch (key->keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_ISO_Enter:
            return WXK_RETURN;
        case GDK_KEY_KP_Enter:
            return WXK_NUMPAD_ENTER;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return WXK_HOME;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return WXK_END;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return WXK_PAGEUP;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return WXK_PAGEDOWN;
        default:
            return 0;
    }
}

gboolean RunKeyHandler(GtkWidget*, GdkEvent* event, gpointer handler) {
    if (event->type != GDK_KEY_PRESS) return FALSE;
    const int code = KeyCodeOf(&event->key);
    // Code 0 stops the test here, so the callback is not run and the key goes on.
    return code && (*static_cast<std::function<bool(int)>*>(handler))(code);
}

void DeleteKeyHandler(gpointer handler, GClosure*) {
    delete static_cast<std::function<bool(int)>*>(handler);
}

}  // namespace

void OnKeysBeforeControls(wxWindow* topLevel, std::function<bool(int keyCode)> onKey) {
    GtkWidget* window = topLevel ? topLevel->GetHandle() : nullptr;
    if (!window || !GTK_IS_WINDOW(window)) return;
    // The window's "event" signal comes before its key signal, whose
    // handlers (wxWidgets' first) hand the key to the focused widget; the
    // handler lives as long as the window.
    g_signal_connect_data(window, "event", G_CALLBACK(RunKeyHandler),
                          new std::function<bool(int)>(std::move(onKey)), DeleteKeyHandler,
                          GConnectFlags{});
}
