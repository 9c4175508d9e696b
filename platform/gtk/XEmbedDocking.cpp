/*
 * Finds GTK's tray window among the program's toplevels by its type name, tags it so that the next
 * docking object passes it over, and reports changes of its embedded state. The window's life is
 * not controlled here: m_plug is a weak pointer that GTK sets to null when the window goes. Built
 * without DK_HAVE_X11, it follows nothing and reports undocked.
 */
#include "platform/gtk/XEmbedDocking.h"

#include <gtk/gtk.h>
#ifdef DK_HAVE_X11
#include <gtk/gtkx.h>
#endif

#include <cstring>

namespace {

constexpr char kFollowedTag[] = "dk-docking-followed";

// A tray window of GTK's status icon that no docking follows yet.
bool IsNewTrayWindow(gpointer window) {
    return std::strcmp(G_OBJECT_TYPE_NAME(window), "GtkTrayIcon") == 0 &&
           !g_object_get_data(G_OBJECT(window), kFollowedTag);
}

}  // namespace

bool XEmbedTrayPossible() {
#ifdef DK_HAVE_X11
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display);
#else
    return false;
#endif
}

// The signal holds this object's address and the weak pointer that of m_plug, so both must be
// released first. If the window went earlier, m_plug is null and nothing is left to undo.
XEmbedDocking::~XEmbedDocking() {
    if (m_plug) {
        g_signal_handler_disconnect(m_plug, m_handler);
        g_object_remove_weak_pointer(G_OBJECT(m_plug), reinterpret_cast<gpointer*>(&m_plug));
    }
}

void XEmbedDocking::Follow(std::function<void(bool docked)> onChange) {
#ifdef DK_HAVE_X11
    // A call while a window is followed changes nothing, and its onChange is dropped.
    if (m_plug) return;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window && !m_plug; window = window->next) {
        if (IsNewTrayWindow(window->data) && GTK_IS_PLUG(window->data)) {
            m_plug = GTK_WIDGET(window->data);
        }
    }
    // Frees the list only; the windows are not owned by it.
    g_list_free(windows);
    if (!m_plug) return;
    g_object_set_data(G_OBJECT(m_plug), kFollowedTag, GINT_TO_POINTER(1));
    // The window goes with the icon, possibly before this.
    g_object_add_weak_pointer(G_OBJECT(m_plug), reinterpret_cast<gpointer*>(&m_plug));
    m_onChange = std::move(onChange);
    m_handler = g_signal_connect(m_plug, "notify::embedded", G_CALLBACK(&OnEmbeddedChanged), this);
#else
    (void)onChange;
#endif
}

bool XEmbedDocking::IsDocked() const {
#ifdef DK_HAVE_X11
    return m_plug && gtk_plug_get_embedded(GTK_PLUG(m_plug));
#else
    return false;
#endif
}

void XEmbedDocking::OnEmbeddedChanged(GtkWidget*, void*, XEmbedDocking* self) {
    // A copy: the handler may end the icon and this with it.
    const auto onChange = self->m_onChange;
    // self may be gone once the handler returns, so nothing may use it after this call.
    if (onChange) onChange(self->IsDocked());
}
