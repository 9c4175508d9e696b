// Every text the program puts into an edit shows whole at the dialog font:
// the card editor's date field holds the widest date and "Never".
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include "cards/CardRecord.h"
#include "dialogs/CAddEditDlg.h"
#include "res/Resources.h"
#include "tests/common/CardFields.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

// Whether the edit's text fits the area GTK draws text in.
::testing::AssertionResult TextFits(wxWindow* window, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window->FindWindow(id));
    if (!edit) return ::testing::AssertionFailure() << "no edit " << id;
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(edit->GetHandle()), &area);
    const int width = edit->GetTextExtent(edit->GetValue()).x;
    if (width <= area.width) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << edit->GetValue() << "\" is " << width
                                         << " pixels wide in a text area of " << area.width;
}

}  // namespace

TEST(TextFit, TheCardEditorShowsEveryDateAndNeverWhole) {
    // Digits are not all of one width in every face: the date of the widest
    // ones, and the other texts the field can hold.
    for (const int64_t lastPaid :
         {int64_t{0}, int64_t{1767225600} /* 01/01/2026 */, int64_t{1798675200} /* 12/31/2026 */,
          int64_t{1219190400} /* 08/20/2008 */}) {
        CardRecord card =
            MakeCard({66, "Travel rewards, the long card description", 28, 30, lastPaid});
        CAddEditDlg editor(nullptr, true, &card);
        RunModalDriven(editor, [&](wxDialog* window) {
            PumpEvents();
            for (int id : {IDC_CLOSING_DAY, IDC_DUE_DAY, IDC_LAST_PAID}) {
                EXPECT_TRUE(TextFits(window, id)) << "last paid " << lastPaid;
            }
            PressKey(window, WXK_ESCAPE);
        });
    }
}
