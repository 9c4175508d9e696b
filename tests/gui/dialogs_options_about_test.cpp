// Options: the run type marked as it stands, changed at each click, stored by
// OK, put back by Cancel, and its help topic. About: icon, name and version.
#include <sys/stat.h>
#include <unistd.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialogs/CAboutDlg.h"
#include "dialogs/OptionsDlg.h"
#include "platform/HtmlHelp.h"
#include "res/Resources.h"
#include "settings/IniAccess.h"
#include "settings/RunSettings.h"
#include "tests/gui/FolderOnPath.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/RecordingHelpViewer.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

// A value no dialog would store, to see whether anything was written.
constexpr int32_t UNTOUCHED = 77;

// A missing id or a control of another type also gives false, so only the cases that expect true
// prove that the button was found.
bool IsMarked(wxWindow* dialog, int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
    return radio && radio->GetValue();
}

// The fallback of -1 differs from UNTOUCHED and from the run types used here, so a missing entry
// can't pass for a stored value or for one left alone.
int32_t StoredRunType() {
    return ReadIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, -1);
}

class DialogsOptions : public FreshSettingsTest {
protected:
    // The marker is written after the base set-up, so each test starts with 77 in the settings.
    // Reading 77 back later means that the dialog stored nothing.
    void SetUp() override {
        FreshSettingsTest::SetUp();
        m_runType = g_runType;
        WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, UNTOUCHED);
    }
    // g_runType is a global that outlives the test, so the value saved in SetUp goes back even
    // when an expectation failed.
    void TearDown() override {
        g_runType = m_runType;
        FreshSettingsTest::TearDown();
    }

private:
    int32_t m_runType = 0;
};

}  // namespace

struct OpeningCase {
    int32_t runType;
    bool onceMarked;
    bool dailyMarked;
};

class DialogsOptionsOpening : public DialogsOptions,
                              public ::testing::WithParamInterface<OpeningCase> {};

// Neither button is marked for a value that is no run type, and OK without a
// click stores the value back as it was.
TEST_P(DialogsOptionsOpening, MarksTheRunTypeAndOkStoresItUnclicked) {
    // The global is the dialog's input, so it has to be set before the dialog opens.
    g_runType = GetParam().runType;
    OptionsDlg options;
    // The lambda acts on the open dialog and must end by closing it; RunModalDriven then returns
    // the code it closed with.
    const INT_PTR result = RunModalDriven(options, [&](wxDialog* window) {
        EXPECT_EQ(window->GetTitle(), "Options");
        EXPECT_EQ(IsMarked(window, IDC_RUN_ONCE), GetParam().onceMarked);
        EXPECT_EQ(IsMarked(window, IDC_RUN_DAILY), GetParam().dailyMarked);
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_runType, GetParam().runType);
    // The entry held 77 before, so finding the opening value here shows that OK writes even when
    // nothing was clicked.
    EXPECT_EQ(StoredRunType(), GetParam().runType);
}

// The values 1 and 2 each mark one button, while 0 and 3 lie just outside that range and mark
// none.
INSTANTIATE_TEST_SUITE_P(DialogsOptions, DialogsOptionsOpening,
                         ::testing::Values(OpeningCase{1, true, false}, OpeningCase{2, false, true},
                                           OpeningCase{0, false, false},
                                           OpeningCase{3, false, false}),
                         [](const ::testing::TestParamInfo<OpeningCase>& test) {
                             // The value becomes part of the test name, as in RunType2, so a run
                             // type may be listed only once.
                             return "RunType" + std::to_string(test.param.runType);
                         });

TEST_F(DialogsOptions, EachClickChangesTheRunTypeAndCancelPutsBackTheOneItOpenedWith) {
    // Starting from 3, which neither button stands for, means the value put back can't be mistaken
    // for the result of a click.
    g_runType = 3;
    OptionsDlg options;
    std::vector<int32_t> seen;
    const INT_PTR result = RunModalDriven(options, [&](wxDialog* window) {
        ClickOn(window->FindWindow(IDC_RUN_ONCE));
        // The global is sampled while the dialog is still open, which shows that a click takes
        // effect before OK.
        seen.push_back(g_runType);
        ClickOn(window->FindWindow(IDC_RUN_DAILY));
        seen.push_back(g_runType);
        EXPECT_FALSE(IsMarked(window, IDC_RUN_ONCE));
        PressKey(window, WXK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(seen, (std::vector<int32_t>{RUNTYPE_ONCE, RUNTYPE_DAILY}));
    EXPECT_EQ(g_runType, 3);
    EXPECT_EQ(StoredRunType(), UNTOUCHED);
}

TEST_F(DialogsOptions, TheCloseBoxRestoresLikeCancel) {
    g_runType = RUNTYPE_DAILY;
    OptionsDlg options;
    const INT_PTR result = RunModalDriven(options, [&](wxDialog* window) {
        ClickOn(window->FindWindow(IDC_RUN_ONCE));
        EXPECT_EQ(g_runType, RUNTYPE_ONCE);
        // Close takes the window's own closing path instead of a key or button, and must still end
        // with IDCANCEL.
        window->Close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(g_runType, RUNTYPE_DAILY);
    EXPECT_EQ(StoredRunType(), UNTOUCHED);
}

TEST_F(DialogsOptions, OkStoresTheLastButtonClicked) {
    g_runType = RUNTYPE_ONCE;
    OptionsDlg options;
    const INT_PTR result = RunModalDriven(options, [&](wxDialog* window) {
        // The clicks go daily, once, daily, so the final choice differs from the opening one and
        // an earlier click can't account for the stored result.
        ClickOn(window->FindWindow(IDC_RUN_DAILY));
        ClickOn(window->FindWindow(IDC_RUN_ONCE));
        ClickOn(window->FindWindow(IDC_RUN_DAILY));
        ClickOn(window->FindWindow(IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_runType, RUNTYPE_DAILY);
    EXPECT_EQ(StoredRunType(), RUNTYPE_DAILY);
}

TEST_F(DialogsOptions, HelpOpensTopic1050AndLeavesTheChoiceAsItWas) {
    RecordingHelpViewer viewer;
    // The fixture doesn't save g_helpPath, so this test keeps the old value and puts it back
    // itself.
    const std::string oldHelpPath = g_helpPath;
    g_helpPath = "/opt/duedatekeeper/Duedatekeeper.chm";
    g_runType = RUNTYPE_DAILY;
    OptionsDlg options;
    const INT_PTR result = RunModalDriven(options, [&](wxDialog* window) {
        ClickOn(window->FindWindow(IDC_RUN_ONCE));
        ClickOn(window->FindWindow(IDC_OPTIONS_HELP));
        // The expected list comes from HelpViewerArguments with the same path and topic; its first
        // entry is dropped because the recorded arguments are compared without it.
        std::vector<std::string> expected = HelpViewerArguments(g_helpPath, HH_HELP_CONTEXT, 1050);
        expected.erase(expected.begin());  // the program's name
        EXPECT_EQ(viewer.Arguments(), expected);
        // Help must neither close the dialog nor undo the click made just before it.
        EXPECT_TRUE(window->IsModal());
        EXPECT_TRUE(IsMarked(window, IDC_RUN_ONCE));
        EXPECT_EQ(g_runType, RUNTYPE_ONCE);
        ClickOn(window->FindWindow(IDOK));  // Enter would press Help, which has the focus
    });
    g_helpPath = oldHelpPath;
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredRunType(), RUNTYPE_ONCE);
}

TEST(DialogsAbout, ShowsTheIconNameAndVersionUntilOk) {
    CAboutDlg about;
    const INT_PTR result = RunModalDriven(about, [&](wxDialog* window) {
        EXPECT_EQ(window->GetTitle(), "About Duedatekeeper");
        bool labelFound = false;
        bool iconShown = false;
        // The label and icon are found by control type among the window's direct children, so one
        // nested in a panel would be missed.
        for (wxWindow* child : window->GetChildren()) {
            if (auto* label = dynamic_cast<wxStaticText*>(child)) {
                // Or-ing the result in keeps an earlier match when a later label has other text.
                labelFound |= label->GetLabel() == "Duedatekeeper, Version 1.0";
            }
            if (auto* icon = dynamic_cast<wxStaticBitmap*>(child)) {
                // The width is read only once the bitmap is known to be valid.
                iconShown |= icon->GetBitmap().IsOk() && icon->GetBitmap().GetWidth() > 0;
            }
        }
        EXPECT_TRUE(labelFound);
        EXPECT_TRUE(iconShown);
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
}
