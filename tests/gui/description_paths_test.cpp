// What the settings file holds of a card's description after each path that
// writes it: a text the user did not change stays byte for byte, however long
// and in whatever encoding; a text the user typed is held to 49 characters.
// Also what the panel shows of a description: "&" as typed, in its caption
// and in what a screen reader is told, and a long one cut with its whole text
// in the tip.
#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/tooltip.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CardDescription.h"
#include "res/Resources.h"
#include "rules/PanelGrid.h"
#include "system/Utf8Text.h"
#include "tests/common/DescriptionCases.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

enum class WritePath {
    ExitAfterStart,
    EditorOkUnchanged,
    EditorOkDueDayChanged,
    EditorOkDescriptionTyped,
    ListEditorOk,
    MoveUp,
};

const char* NameOf(WritePath path) {
    switch (path) {
        case WritePath::ExitAfterStart:
            return "ExitAfterStart";
        case WritePath::EditorOkUnchanged:
            return "EditorOkUnchanged";
        case WritePath::EditorOkDueDayChanged:
            return "EditorOkDueDayChanged";
        case WritePath::EditorOkDescriptionTyped:
            return "EditorOkDescriptionTyped";
        case WritePath::ListEditorOk:
            return "ListEditorOk";
        case WritePath::MoveUp:
            return "MoveUp";
    }
    return "?";
}

// Two cards, the first with description, in a run type without a tray icon.
void WriteSettingsFile(const std::string& description) {
    std::ofstream(kSettingsFile, std::ios::binary)
        << "[Summary]\nRunType=3\nNCards=2\nCard0=65\nCard1=66\n"
           "[65]\nDescription="
        << description
        << "\nClosingDay=1\nDueDay=28\nLastPaid=0\n"
           "[66]\nDescription=Other card\nClosingDay=1\nDueDay=28\nLastPaid=0\n";
}

// The value of the first "Description=" line after "[65]", as the file holds
// it.
std::string StoredDescriptionOf65() {
    std::ifstream in(kSettingsFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t section = text.find("[65]\n");
    const std::string key = "\nDescription=";
    const size_t at = section == std::string::npos ? section : text.find(key, section);
    if (at == std::string::npos) return "<none>";
    const size_t start = at + key.size();
    return text.substr(start, text.find('\n', start) - start);
}

// Inserts text at the end of the field as typing does, through the field's
// own limit (a text set as a whole would pass by it).
void TypeAtTheEnd(wxWindow* dialog, int id, const std::string& text) {
    wxTextCtrl* edit = EditOf(dialog, id);
    ASSERT_TRUE(edit);
    edit->SetInsertionPointEnd();
    edit->WriteText(ToWx(text));
}

void SelectEntry(wxWindow* listEditor, int index) {
    auto* list = dynamic_cast<wxListBox*>(listEditor->FindWindow(IDC_CARD_LIST));
    list->SetSelection(index);
    wxCommandEvent changed(wxEVT_LISTBOX, IDC_CARD_LIST);
    changed.SetEventObject(list);
    changed.SetInt(index);
    list->ProcessWindowEvent(changed);
}

// In the list editor: Edit card on the first card, the card editor worked by
// editCard, then OK.
void EditFirstCard(wxDialog* listEditor, std::function<void(wxDialog*)> editCard) {
    SelectEntry(listEditor, 0);
    DriveNextDialog([editCard](wxDialog* cardEditor) {
        editCard(cardEditor);
        PressKey(cardEditor, WXK_RETURN);
    });
    ClickOn(listEditor->FindWindow(IDC_EDIT_CARD));
    ClickOn(listEditor->FindWindow(IDOK));
}

void ListEditorSteps(WritePath path, wxDialog* listEditor) {
    switch (path) {
        case WritePath::EditorOkUnchanged:
            return EditFirstCard(listEditor, [](wxDialog*) {});
        case WritePath::EditorOkDueDayChanged:
            return EditFirstCard(listEditor,
                                 [](wxDialog* editor) { SetText(editor, IDC_DUE_DAY, "27"); });
        case WritePath::EditorOkDescriptionTyped:
            return EditFirstCard(
                listEditor, [](wxDialog* editor) { TypeAtTheEnd(editor, IDC_DESCRIPTION, "!"); });
        case WritePath::MoveUp:
            SelectEntry(listEditor, 1);
            ClickOn(listEditor->FindWindow(IDC_MOVE_UP));
            ClickOn(listEditor->FindWindow(IDOK));
            return;
        default:
            ClickOn(listEditor->FindWindow(IDOK));
            return;
    }
}

class DescriptionPaths
    : public FreshSettingsTest,
      public ::testing::WithParamInterface<std::tuple<DescriptionCase, WritePath>> {};

TEST_P(DescriptionPaths, TheFileKeepsWhatTheUserDidNotType) {
    // Plain names, not a structured binding: clang 14 cannot capture one.
    const DescriptionCase& description = std::get<0>(GetParam());
    const WritePath path = std::get<1>(GetParam());
    WriteSettingsFile(description.text);
    CDuedatekeeperDlg mainWindow;
    RunModalDriven(mainWindow, [&](wxDialog*) {
        if (path != WritePath::ExitAfterStart) {
            DriveNextDialog([path](wxDialog* listEditor) { ListEditorSteps(path, listEditor); });
            mainWindow.SendCommand(IDC_ADD_EDIT);
        }
        mainWindow.SendCommand(IDOK);  // Exit: saves the settings
    });
    std::string expected = description.text;
    if (path == WritePath::EditorOkDescriptionTyped) {
        // What the user typed: the text as the editor showed it and one more
        // letter, held to the limit (a field within it takes no more; a
        // longer stored text is cut at OK).
        expected = CutToCharacters(ShownText(description.text) + "!", MAX_DESCRIPTION_CHARACTERS);
    }
    EXPECT_EQ(StoredDescriptionOf65(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionPaths,
    ::testing::Combine(::testing::ValuesIn(DescriptionCases()),
                       ::testing::Values(WritePath::ExitAfterStart, WritePath::EditorOkUnchanged,
                                         WritePath::EditorOkDueDayChanged,
                                         WritePath::EditorOkDescriptionTyped,
                                         WritePath::ListEditorOk, WritePath::MoveUp)),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) + "_" + NameOf(std::get<1>(test.param));
    });

using DescriptionShown = FreshSettingsTest;

AtkObject* AccessibleOf(wxWindow* window) {
    return gtk_widget_get_accessible(window->GetConnectWidget());
}

std::string Text(const char* text) {
    return text ? text : "";
}

TEST_F(DescriptionShown, AnAmpersandStaysInTheCaptionAndWhatAScreenReaderHears) {
    WriteSettingsFile("Visa & <Co>");
    CDuedatekeeperDlg mainWindow;
    RunModalDriven(mainWindow, [&](wxDialog* window) {
        wxWindow* group = window->FindWindow(PanelFirstControlId(0) + PANEL_GROUP_BOX_OFFSET);
        wxWindow* markPaid = window->FindWindow(PanelFirstControlId(0) + PANEL_MARK_PAID_OFFSET);
        ASSERT_TRUE(group && markPaid);
        // What the screen shows: the frame's own label.
        EXPECT_EQ(Text(gtk_frame_get_label(GTK_FRAME(group->GetHandle()))), "Visa & <Co>");
        EXPECT_EQ(Text(atk_object_get_name(AccessibleOf(group))), "Visa & <Co>");
        // Mark Paid says which card and how it stands: "Visa & <Co>: DUE in ...".
        EXPECT_EQ(
            Text(atk_object_get_description(AccessibleOf(markPaid))).rfind("Visa & <Co>: ", 0), 0u);
        EXPECT_EQ(FromWx(group->GetToolTipText()), "Visa & <Co>");
        mainWindow.EndDialog(IDCANCEL);
    });
}

TEST_F(DescriptionShown, ALongDescriptionIsCutInTheCaptionAndWholeInTheTip) {
    const std::string whole = std::string(60, 'x');
    WriteSettingsFile(whole);
    CDuedatekeeperDlg mainWindow;
    RunModalDriven(mainWindow, [&](wxDialog* window) {
        wxWindow* group = window->FindWindow(PanelFirstControlId(0) + PANEL_GROUP_BOX_OFFSET);
        ASSERT_TRUE(group);
        EXPECT_EQ(Text(gtk_frame_get_label(GTK_FRAME(group->GetHandle()))),
                  std::string(49, 'x') + "\xE2\x80\xA6");
        EXPECT_EQ(FromWx(group->GetToolTipText()), whole);
        mainWindow.EndDialog(IDCANCEL);
    });
}

// The editor shows a stored text longer than the limit whole, and says the
// limit beside it; a text within the limit gets a field that takes no more.
TEST_F(DescriptionShown, TheEditorShowsALongTextWholeAndSaysTheLimit) {
    for (const std::string& stored : {std::string(60, 'x'), std::string(10, 'x')}) {
        SCOPED_TRACE(stored.size());
        WriteSettingsFile(stored);
        theIniFile.Clear();
        CDuedatekeeperDlg mainWindow;
        const bool tooLong = stored.size() > MAX_DESCRIPTION_CHARACTERS;
        RunModalDriven(mainWindow, [&](wxDialog*) {
            DriveNextDialog([&](wxDialog* listEditor) {
                SelectEntry(listEditor, 0);
                DriveNextDialog([&](wxDialog* cardEditor) {
                    EXPECT_EQ(TextOf(cardEditor, IDC_DESCRIPTION), stored);
                    wxWindow* note = cardEditor->FindWindow(IDC_DESCRIPTION_LIMIT);
                    ASSERT_TRUE(note);
                    EXPECT_EQ(note->IsShown(), tooLong);
                    EXPECT_NE(
                        FromWx(note->GetLabel()).find(std::to_string(MAX_DESCRIPTION_CHARACTERS)),
                        std::string::npos);
                    for (int i = 0; i < 70; ++i) TypeAtTheEnd(cardEditor, IDC_DESCRIPTION, "y");
                    EXPECT_EQ(TextOf(cardEditor, IDC_DESCRIPTION).size(),
                              tooLong ? stored.size() + 70 : MAX_DESCRIPTION_CHARACTERS);
                    PressKey(cardEditor, WXK_ESCAPE);
                });
                ClickOn(listEditor->FindWindow(IDC_EDIT_CARD));
                ClickOn(listEditor->FindWindow(IDCANCEL));
            });
            mainWindow.SendCommand(IDC_ADD_EDIT);
            mainWindow.EndDialog(IDCANCEL);
        });
    }
}

}  // namespace
