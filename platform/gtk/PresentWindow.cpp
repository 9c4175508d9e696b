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

#ifdef DK_HAVE_X11
// A window manager that lags behind (a loaded machine) may hand the focus
// elsewhere after the request was sent, as it falls back from the window
// just hidden: the X server then refuses the focus at the request's older
// time, and the window shows without the keys. It asks again for a moment,
// each time with the server's time of now, until it is the active window,
// is put away by the program (the window manager reports a minimise only
// later: a request meanwhile would restore the window), or a modal window
// opens over it.
void AskAgainUntilActive(wxTopLevelWindow* window) {
    constexpr int kTries = 20;
    constexpr int kIntervalMs = 150;
    auto* timer = new wxTimer;
    auto tries = std::make_shared<int>(0);
    const unsigned putAwayBefore = TimesPutAway(window);
    wxWeakRef<wxTopLevelWindow> weak(window);
    timer->Bind(wxEVT_TIMER, [timer, tries, weak, putAwayBefore](wxTimerEvent&) {
        wxTopLevelWindow* asking = weak.get();
        GdkWindow* gdkWindow = asking ? gtk_widget_get_window(asking->m_widget) : nullptr;
        if (!gdkWindow || !asking->IsShown() || asking->IsIconized() || !asking->IsEnabled() ||
            TimesPutAway(asking) != putAwayBefore || asking->IsActive() || ++*tries > kTries) {
            timer->Stop();
            wxTheApp->CallAfter([timer] { delete timer; });
            return;
        }
        const guint32 now = gdk_x11_get_server_time(gdkWindow);
        gdk_x11_window_set_user_time(gdkWindow, now);
        gtk_window_present_with_time(GTK_WINDOW(asking->m_widget), now);
    });
    timer->Start(kIntervalMs);
}
#endif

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
