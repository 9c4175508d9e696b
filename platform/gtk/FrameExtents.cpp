#include "platform/gtk/FrameExtents.h"

#include <wx/utils.h>

#include <chrono>

#ifdef DK_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <poll.h>
#endif

namespace {

#ifdef DK_HAVE_X11
// Marks a window whose frame was asked for and not yet awaited.
constexpr char kAsked[] = "dk-frame-extents-asked";

// Whether the running window manager says it answers frame-extent requests.
bool ManagerAnswersFrameRequests(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", True);
    if (supported == None || request == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) != Success ||
        !data) {
        return false;
    }
    bool found = false;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == request;
    XFree(data);
    return found;
}
#endif

bool FrameKnown(const wxTopLevelWindow* window) {
    return window->GetSize() != window->GetClientSize();
}

// wxGTK holds a window's first show back until the window manager has said
// how large the frame is, and then keeps the window's outer size, taking the
// frame out of the client area. The sizes set before the answer counted no
// frame, so when it comes late the window is shown at once instead: the frame
// that comes afterwards is then added around the client area.
class FirstShow : public wxTopLevelWindow {
public:
    static void WithoutWaitingForTheFrame(wxTopLevelWindow* window) {
        window->*(&FirstShow::m_deferShow) = false;
    }
};

}  // namespace

void AskForFrameExtents(wxTopLevelWindow* window) {
#ifdef DK_HAVE_X11
    if (!window || FrameKnown(window)) return;
    GtkWidget* widget = window->GetHandle();
    if (!widget) return;
    gtk_widget_realize(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    if (!ManagerAnswersFrameRequests(display)) return;

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = GDK_WINDOW_XID(gdkWindow);
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);
    g_object_set_data(G_OBJECT(widget), kAsked, GINT_TO_POINTER(1));
#else
    (void)window;
#endif
}

void AwaitFrameExtents(wxTopLevelWindow* window) {
#ifdef DK_HAVE_X11
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !g_object_get_data(G_OBJECT(widget), kAsked)) return;
    g_object_set_data(G_OBJECT(widget), kAsked, nullptr);
    Display* display = GDK_WINDOW_XDISPLAY(gtk_widget_get_window(widget));

    // wxWidgets reads the answer (_NET_FRAME_EXTENTS) itself. Only the
    // display's events are handed on meanwhile, not the main loop's timers
    // and idle calls, so nothing of the program runs before the window is
    // made. Between the events the wait sleeps on the display's connection,
    // so it ends as soon as the answer arrives.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (true) {
        while (GdkEvent* event = gdk_event_get()) {
            gtk_main_do_event(event);
            gdk_event_free(event);
        }
        if (FrameKnown(window)) return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left));
        }
    }
    FirstShow::WithoutWaitingForTheFrame(window);
#else
    (void)window;
#endif
}
