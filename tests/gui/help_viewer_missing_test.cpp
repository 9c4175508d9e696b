// Help with no help viewer installed: a message box over the window whose Help
// was pressed says which package to install, and that window goes on.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "dialogs/OptionsDlg.h"
#include "platform/HtmlHelp.h"
#include "platform/WinApp.h"
#include "res/Resources.h"
#include "settings/RunSettings.h"
#include "tests/gui/FolderOnPath.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

// The expected message box, which also notes the window it was shown over, so
// the test can wait for it.
class MissingViewerBox : public ExpectMessageBox {
public:
    explicit MissingViewerBox(wxWindow** shownOver)
        : ExpectMessageBox(wxID_OK, HELP_VIEWER_MISSING_TEXT, AfxGetAppName(),
                           wxOK | wxICON_WARNING),
          m_shownOver(shownOver) {}

protected:
    int OnInvoked(wxMessageDialogBase* box) const override {
        *m_shownOver = box->GetParent();
        return ExpectMessageBox::OnInvoked(box);
    }

private:
    wxWindow** m_shownOver;
};

}  // namespace

TEST(HelpViewerMissing, HelpInOptionsSaysWhichPackageToInstall) {
    // PATH holds only an empty folder: no xchm to be found.
    FolderOnPath path("no-viewer", FolderOnPath::Rest::Dropped);
    const std::string oldHelpPath = g_helpPath;
    g_helpPath = "/opt/duedatekeeper/Duedatekeeper.chm";
    OptionsDlg options;
    const INT_PTR result = RunModalDriven(options, [&](wxDialog* window) {
        wxWindow* shownOver = nullptr;
        wxTEST_DIALOG(
            {
                ClickOn(window->FindWindow(IDC_OPTIONS_HELP));
                WaitFor([&] { return shownOver != nullptr; });
            },
            MissingViewerBox(&shownOver));
        EXPECT_EQ(shownOver, window);
        EXPECT_TRUE(window->IsModal());
        PressKey(window, WXK_ESCAPE);
    });
    g_helpPath = oldHelpPath;
    EXPECT_EQ(result, IDCANCEL);
}
