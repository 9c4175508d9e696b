#include "platform/gtk/PresentWindow.h"

#include <gtk/gtk.h>
#ifdef DK_HAVE_X11
#include <gdk/gdkx.h>
#endif
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/gtk/PutAway.h"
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
        AskAgainUntilActive(window);
        return;
    }
#endif
    gtk_window_present(gtkWindow);
}

void PresentNow(wxTopLevelWindow* window) {
    GtkWindow* gtkWindow = GTK_WINDOW(window->m_widget);
#ifdef DK_HAVE_X11
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(gtkWindow));
    if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow)) {
        // The server's time of now, never the time of the user's last key:
        // the window manager may have moved the focus since (xfwm4 falls
        // back from a closed dialog to the main window), and the X server
        // refuses the focus at a time older than its last change.
        const guint32 now = gdk_x11_get_server_time(gdkWindow);
        gdk_x11_window_set_user_time(gdkWindow, now);
        gtk_window_present_with_time(gtkWindow, now);
        return;
    }
#endif
    gtk_window_present(gtkWindow);
}

void AskAgainUntilActive(wxTopLevelWindow* window) {
    constexpr int kTries = 20;
    constexpr int kIntervalMs = 150;
    auto* timer = new wxTimer;
    auto tries = std::make_shared<int>(0);
    const unsigned putAwayBefore = TimesPutAway(window);
    wxWeakRef<wxTopLevelWindow> weak(window);
    timer->Bind(wxEVT_TIMER, [timer, tries, weak, putAwayBefore](wxTimerEvent&) {
        wxTopLevelWindow* asking = weak.get();
        // Not once another modal window opened over it (it is disabled
        // then), nor once the program put it away: the window manager
        // reports a minimise only later, and a request meanwhile would
        // restore the window.
        if (!asking || !asking->IsShown() || asking->IsIconized() || !asking->IsEnabled() ||
            TimesPutAway(asking) != putAwayBefore || asking->IsActive() || ++*tries > kTries) {
            timer->Stop();
            wxTheApp->CallAfter([timer] { delete timer; });
            return;
        }
        PresentNow(asking);
    });
    timer->Start(kIntervalMs);
}
