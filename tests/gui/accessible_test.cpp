// What a screen reader is told, read back in the process from the ATK objects
// GTK keeps for the controls: the badges' words and role, kept in step with
// the card; each card's controls described by the card's name; the card
// editor's fields labelled by the texts beside them; the list labelled by
// its group; the Options choices described by theirs.
#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CCardInfo.h"
#include "dialogs/CAddEditDlg.h"
#include "dialogs/EditConfig.h"
#include "dialogs/OptionsDlg.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"
#include "platform/Text.h"
#include "res/Resources.h"
#include "rules/PanelGrid.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/StoredCards.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

AtkObject* AccessibleOf(wxWindow* window) {
    return window ? gtk_widget_get_accessible(window->GetConnectWidget()) : nullptr;
}

std::string NameOf(AtkObject* accessible) {
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? name : "";
}

std::string DescriptionOf(AtkObject* accessible) {
    const char* description = accessible ? atk_object_get_description(accessible) : nullptr;
    return description ? description : "";
}

std::vector<AtkObject*> RelationTargets(AtkObject* accessible, AtkRelationType type) {
    std::vector<AtkObject*> targets;
    AtkRelationSet* relations = atk_object_ref_relation_set(accessible);
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type)) {
        GPtrArray* found = atk_relation_get_target(relation);
        for (guint i = 0; i < found->len; ++i) {
            targets.push_back(static_cast<AtkObject*>(g_ptr_array_index(found, i)));
        }
    }
    g_object_unref(relations);
    return targets;
}

// field is labelled by label, both ways, and named with its words.
void ExpectLabelled(wxWindow* field, wxWindow* label, const std::string& words) {
    ASSERT_TRUE(field && label);
    AtkObject* accessible = AccessibleOf(field);
    EXPECT_EQ(NameOf(accessible), words);
    EXPECT_EQ(RelationTargets(accessible, ATK_RELATION_LABELLED_BY),
              std::vector<AtkObject*>{AccessibleOf(label)})
        << words;
    EXPECT_EQ(RelationTargets(AccessibleOf(label), ATK_RELATION_LABEL_FOR),
              std::vector<AtkObject*>{accessible})
        << words;
}

// control is described by the group box around it, named groupName.
void ExpectInGroup(wxWindow* control, wxWindow* group, const std::string& groupName) {
    ASSERT_TRUE(control && group);
    AtkObject* accessible = AccessibleOf(control);
    EXPECT_EQ(DescriptionOf(accessible), groupName);
    EXPECT_EQ(RelationTargets(accessible, ATK_RELATION_DESCRIBED_BY),
              std::vector<AtkObject*>{AccessibleOf(group)})
        << groupName;
}

// The static text (or group box) showing exactly text.
wxWindow* ControlWithText(wxWindow* dialog, const std::string& text) {
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->GetLabel() == text) return child;
    }
    return nullptr;
}

wxWindow* PanelControl(wxWindow* window, int slot, unsigned offset) {
    return window->FindWindow(PanelFirstControlId(slot) + static_cast<int>(offset));
}

using AccessibleNames = FreshSettingsTest;

}  // namespace

TEST_F(AccessibleNames, EachBadgeReadsItsWordsAndEachPanelControlItsCard) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards(kOneOfEach);
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            wxWindow* group = PanelControl(window, slot, PANEL_GROUP_BOX_OFFSET);
            AtkObject* badge = AccessibleOf(PanelControl(window, slot, PANEL_BADGE_OFFSET));
            EXPECT_EQ(NameOf(badge), dialog.Grid().Card(slot).m_evaluation.badgeText);
            EXPECT_EQ(atk_object_get_role(badge), ATK_ROLE_IMAGE);
            for (unsigned offset :
                 {PANEL_BADGE_OFFSET, PANEL_CLOSED_LABEL_OFFSET, PANEL_DUE_LABEL_OFFSET}) {
                ExpectInGroup(PanelControl(window, slot, offset), group, StoredCardName(slot));
            }
            // The panel is a group named after the card and described by its
            // state; Mark Paid, the control Tab reaches, says both.
            const std::string state = dialog.Grid().Card(slot).m_evaluation.stateLine;
            EXPECT_EQ(atk_object_get_role(AccessibleOf(group)), ATK_ROLE_PANEL);
            EXPECT_EQ(NameOf(AccessibleOf(group)), StoredCardName(slot));
            EXPECT_EQ(DescriptionOf(AccessibleOf(group)), state);
            wxWindow* markPaid = PanelControl(window, slot, PANEL_MARK_PAID_OFFSET);
            EXPECT_EQ(DescriptionOf(AccessibleOf(markPaid)), StoredCardName(slot) + ": " + state);
            EXPECT_EQ(RelationTargets(AccessibleOf(markPaid), ATK_RELATION_DESCRIBED_BY),
                      std::vector<AtkObject*>{AccessibleOf(group)});
        }
        EXPECT_EQ(NameOf(AccessibleOf(PanelControl(window, 0, PANEL_BADGE_OFFSET))), "OVERDUE");
        EXPECT_EQ(NameOf(AccessibleOf(PanelControl(window, 2, PANEL_BADGE_OFFSET))), "OK");
        EXPECT_EQ(DescriptionOf(AccessibleOf(PanelControl(window, 0, PANEL_GROUP_BOX_OFFSET)))
                      .rfind("OVERDUE, due ", 0),
                  0u);
        // The window's own area, which holds the focus at start, counts the
        // cards that need attention.
        AtkObject* area = gtk_widget_get_accessible(window->m_wxwindow);
        EXPECT_EQ(NameOf(area), "2 cards need attention");
        dialog.OnMarkPaid(MarkPaidControlId(0));
        EXPECT_EQ(NameOf(AccessibleOf(PanelControl(window, 0, PANEL_BADGE_OFFSET))), "OK");
        EXPECT_EQ(NameOf(area), "1 card needs attention");
        EXPECT_EQ(DescriptionOf(AccessibleOf(PanelControl(window, 0, PANEL_MARK_PAID_OFFSET))),
                  StoredCardName(0) + ": " + dialog.Grid().Card(0).m_evaluation.stateLine);
        EXPECT_EQ(dialog.Grid().Card(0).m_evaluation.stateLine.rfind("OK, due ", 0), 0u);
        // The daily check of the next day shows its evaluation the same way.
        AtkObject* dueBadge = AccessibleOf(PanelControl(window, 1, PANEL_BADGE_OFFSET));
        const std::string today = NameOf(dueBadge);
        dialog.Grid().Card(1).Evaluate(CurrentTime() + 86400);
        EXPECT_NE(NameOf(dueBadge), today);
        EXPECT_EQ(NameOf(dueBadge), dialog.Grid().Card(1).m_evaluation.badgeText);
        dialog.EndDialog(IDOK);
    });
}

TEST_F(AccessibleNames, CardEditorFieldsAreLabelledByTheTextsBesideThem) {
    CardRecord card(65);
    CAddEditDlg editor(nullptr, true, &card);
    RunModalDriven(editor, [&](wxDialog* window) {
        const struct {
            int field;
            const char* words;
        } kFields[] = {
            {IDC_DESCRIPTION, "Description"},
            {IDC_CLOSING_DAY, "Closing day of month (e.g. 25)"},
            {IDC_DUE_DAY, "Due day of month (e.g. 10)"},
            {IDC_LAST_PAID, "Last date paid (mm/dd/yyyy)"},
        };
        for (const auto& field : kFields) {
            ExpectLabelled(window->FindWindow(field.field), ControlWithText(window, field.words),
                           field.words);
        }
        editor.EndDialog(IDCANCEL);
    });
}

TEST_F(AccessibleNames, TheCardListIsLabelledByItsGroupAndTheRunChoicesDescribedByTheirs) {
    CardList cards;
    bool changed = false;
    EditConfig editor(nullptr, &cards, &changed, nullptr);
    RunModalDriven(editor, [&](wxDialog* window) {
        ExpectLabelled(window->FindWindow(IDC_CARD_LIST), ControlWithText(window, "Credit Cards"),
                       "Credit Cards");
        editor.EndDialog(IDCANCEL);
    });
    OptionsDlg options;
    RunModalDriven(options, [&](wxDialog* window) {
        wxWindow* group = ControlWithText(window, "Run mode");
        for (int radio : {IDC_RUN_ONCE, IDC_RUN_DAILY}) {
            ExpectInGroup(window->FindWindow(radio), group, "Run mode");
        }
        EXPECT_EQ(NameOf(AccessibleOf(window->FindWindow(IDC_RUN_ONCE))), "Check once, then exit");
        options.EndDialog(IDCANCEL);
    });
}

namespace {

// The message box titled "Please confirm" running now, or null.
wxDialog* RunningBox() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->GetTitle() == "Please confirm") return dialog;
    }
    return nullptr;
}

std::vector<wxWindow*> AllChildren(wxWindow* window) {
    std::vector<wxWindow*> all;
    for (wxWindow* child : window->GetChildren()) {
        all.push_back(child);
        for (wxWindow* inner : AllChildren(child)) all.push_back(inner);
    }
    return all;
}

}  // namespace

// Every kind of box reads as an alert described by its message, the way
// GTK's own message boxes do, and none of its texts names a button: a
// reader says the message when the box opens.
TEST(AccessibleMessageBox, IsAnAlertDescribedByItsTextAndNoTextLabelsAButton) {
    const std::string text = "The closing day must be between 1 and 31.\n\nVisa & <Co>";
    for (UINT type : {UINT(MB_OK), UINT(MB_YESNO | MB_ICONQUESTION),
                      UINT(MB_RETRYCANCEL | MB_ICONWARNING), UINT(MB_OKCANCEL | MB_ICONERROR)}) {
        SCOPED_TRACE("type " + std::to_string(type));
        bool seen = false;
        RunInModalLoop([&] {
            wxDialog* box = nullptr;
            if (!WaitFor([&] { return (box = RunningBox()) != nullptr; })) return;
            PumpEvents();  // the focus chain and the texts' ties are made at idle time
            seen = true;
            AtkObject* accessible = gtk_widget_get_accessible(box->GetHandle());
            EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_ALERT);
            EXPECT_EQ(DescriptionOf(accessible), text);
            for (wxWindow* child : AllChildren(box)) {
                AtkObject* part = AccessibleOf(child);
                EXPECT_TRUE(RelationTargets(part, ATK_RELATION_LABELLED_BY).empty())
                    << FromWx(child->GetLabel());
                EXPECT_TRUE(RelationTargets(part, ATK_RELATION_LABEL_FOR).empty())
                    << FromWx(child->GetLabel());
            }
            // The texts still show the message, "&" included.
            wxString shown;
            for (wxWindow* child : AllChildren(box)) {
                if (auto* label = dynamic_cast<wxStaticText*>(child))
                    shown += label->GetLabelText();
            }
            EXPECT_NE(shown.Find("Visa & <Co>"), wxNOT_FOUND) << FromWx(shown);
            PostQuitMessage(0);
        });
        ShowMessageBox(nullptr, text, "Please confirm", type);
        ClearQuitMessage();
        EXPECT_TRUE(seen) << "no box shown";
    }
}
