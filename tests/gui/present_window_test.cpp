// A window brought to the front asks the window manager again for a moment
// while it is not active; a window the program minimises meanwhile stays
// minimised, although the window manager tells of the minimise only later.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <chrono>

#include "platform/Wnd.h"
#include "tests/gui/GuiTestSupport.h"

// Last: X11's headers define None and other plain names.
#include <gdk/gdkx.h>

using namespace std::chrono_literals;

TEST(PresentWindow, AWindowMinimisedRightAfterItWasBroughtUpStaysMinimised) {
    auto* brought = new wxFrame(nullptr, wxID_ANY, "Brought up");
    auto* other = new wxFrame(nullptr, wxID_ANY, "Other");
    brought->Show();
    other->Show();
    ASSERT_TRUE(WaitFor([&] { return other->IsActive() && !brought->IsActive(); }))
        << "the other window did not become active";
    CWnd window;
    window.Attach(brought, false);
    // The window manager held back, as on a loaded machine: it handles the
    // request to be active and the minimise only after the window has asked
    // again at least once.
    GdkDisplay* display = gtk_widget_get_display(brought->m_widget);
    gdk_x11_display_grab(display);
    window.SetForegroundWindow();
    window.ShowWindow(SW_MINIMIZE);
    PumpEvents(600ms);
    gdk_x11_display_ungrab(display);
    EXPECT_TRUE(WaitFor([&] { return brought->IsIconized(); })) << "never minimised";
    PumpEvents(3500ms);  // longer than the window keeps asking
    EXPECT_TRUE(brought->IsIconized()) << "brought back after the program minimised it";
    window.Detach();
    brought->Destroy();
    other->Destroy();
    PumpEvents();
}
