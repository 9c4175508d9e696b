#include "platform/gtk/PresentWindow.h"

#include <gtk/gtk.h>
#ifdef DK_HAVE_X11
#include <gdk/gdkx.h>
#endif
#include <wx/toplevel.h>

#include "system/StartupId.h"

namespace {

std::string g_activationToken;

}  // namespace

void KeepActivationToken(const std::string& token) {
    g_activationToken = token;
}

void PresentAsAsked(wxTopLevelWindow* window, const std::string& startupId) {
    GtkWindow* gtkWindow = GTK_WINDOW(window->m_widget);
    const std::string id = startupId.empty() ? g_activationToken : startupId;
    g_activationToken.clear();
    // GTK keeps the id on the window (_NET_STARTUP_ID; the activation token
    // on Wayland) and ends the launcher's startup notification; presenting
    // is left to us.
    if (!id.empty()) gtk_window_set_startup_id(gtkWindow, id.c_str());
#ifdef DK_HAVE_X11
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(gtkWindow));
    if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow)) {
        // The time of the user's action: the id's, else the server's time
        // of now, which follows the press that brought us here.
        guint32 time = static_cast<guint32>(StartupIdTime(id));
        if (time == 0) time = gdk_x11_get_server_time(gdkWindow);
        gdk_x11_window_set_user_time(gdkWindow, time);
        gtk_window_present_with_time(gtkWindow, time);
        return;
    }
#endif
    gtk_window_present(gtkWindow);
}
