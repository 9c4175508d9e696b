// The keyboard focus comes back to the control that had it each time a
// nested dialog closes over a dialog, however many open in turn.
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "platform/Dialog.h"
#include "res/Resources.h"
#include "tests/gui/GuiTestSupport.h"

TEST(FocusReturn, EachNestedDialogGivesTheFocusBackToTheControlThatHadIt) {
    // The second dialog underneath may be made at the first one's address.
    for (int run = 1; run <= 2; ++run) {
        CDialogEx underneath(IDD_OPTIONS);
        const INT_PTR result = RunModalDriven(underneath, [&](wxDialog* window) {
            wxWindow* cancel = window->FindWindow(IDCANCEL);
            cancel->SetFocus();
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == cancel; }));
            for (int nested = 1; nested <= 3; ++nested) {
                CDialogEx about(IDD_ABOUTBOX, &underneath);
                RunModalDriven(about, [](wxDialog* box) { ClickOn(box->FindWindow(IDOK)); });
                EXPECT_TRUE(WaitFor([&] { return window->IsActive(); }))
                    << "run " << run << ", nested dialog " << nested;
            }
            // Enter presses the focused button: Cancel, if the focus came back.
            PressKey(window, WXK_RETURN);
        });
        EXPECT_EQ(result, IDCANCEL) << "run " << run;
    }
}
