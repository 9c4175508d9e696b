// Every card within the user's reach: a caption too long for its panel ends
// in an ellipsis with the whole description as the panel's tip, and a card
// area that scrolls shows its scroll bar, scrolls a focused Mark Paid button
// into view and reports every change of what it shows.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <memory>
#include <vector>

#include "cards/CCardInfo.h"
#include "platform/Dialog.h"
#include "res/Resources.h"
#include "rules/PanelGrid.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Runs code with a main-dialog window to put panels on, shown.
void WithHostDialog(const std::function<void(CDialog&, wxDialog*)>& code) {
    CDialog host(IDD_DUEDATEKEEPER_DIALOG);
    RunModalDriven(host, [&](wxDialog* window) {
        code(host, window);
        host.EndDialog(IDCANCEL);
    });
}

GtkLabel* CaptionLabel(wxWindow* box) {
    GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(box->GetHandle()));
    return label && GTK_IS_LABEL(label) ? GTK_LABEL(label) : nullptr;
}

}  // namespace

TEST(CardsInSight, ALongCaptionEndsInAnEllipsisAndThePanelTipHoldsItAll) {
    struct Case {
        const char* description;
        bool shortened;
    } const cases[] = {
        {"Travel rewards platinum card of the first bank XY", true},  // 49 characters
        {"Fuel card", false},
    };
    WithHostDialog([&](CDialog& host, wxDialog* window) {
        for (const Case& c : cases) {
            CCardInfo card(&host, 65, 2000, nullptr);
            card.m_description = c.description;
            card.CreateControls({10, 10});
            PumpEvents();
            wxWindow* box = window->FindWindow(2000 + PANEL_GROUP_BOX_OFFSET);
            ASSERT_TRUE(box);
            GtkLabel* label = CaptionLabel(box);
            ASSERT_TRUE(label);
            EXPECT_STREQ(gtk_label_get_text(label), c.description);
            EXPECT_EQ(pango_layout_is_ellipsized(gtk_label_get_layout(label)) != 0, c.shortened)
                << c.description;
            // The caption starts at the box's left and stays inside it: its
            // first letters are never cut.
            GtkAllocation caption{};
            GtkAllocation frame{};
            gtk_widget_get_allocation(GTK_WIDGET(label), &caption);
            gtk_widget_get_allocation(box->GetHandle(), &frame);
            EXPECT_GE(caption.x, frame.x) << c.description;
            EXPECT_LE(caption.x + caption.width, frame.x + frame.width) << c.description;
            int textX = 0;
            gtk_label_get_layout_offsets(label, &textX, nullptr);
            EXPECT_GE(textX, caption.x) << c.description << ": the text starts left of its label";
            for (int offset :
                 {PANEL_GROUP_BOX_OFFSET, PANEL_CLOSED_LABEL_OFFSET, PANEL_DUE_LABEL_OFFSET,
                  PANEL_PAID_LABEL_OFFSET, PANEL_BADGE_OFFSET}) {
                wxWindow* part = window->FindWindow(2000 + offset);
                ASSERT_TRUE(part && part->GetToolTip()) << "part " << offset;
                EXPECT_EQ(part->GetToolTipText(), c.description) << "part " << offset;
            }
        }
    });
}

TEST(CardsInSight, AScrolledCardAreaShowsItsBarAndBringsAFocusedMarkPaidIntoView) {
    constexpr int kCards = 8;
    constexpr int kColumns = 3;
    constexpr int kMargin = 10;
    WithHostDialog([&](CDialog& host, wxDialog*) {
        const int areaHeight = kMargin + 3 * (kMargin + PANEL_HEIGHT);
        const int viewHeight = kMargin + PANEL_PITCH_Y;  // one row shows
        CScrollArea area;
        ASSERT_TRUE(area.Create({0, 0, 660, viewHeight}, &host, areaHeight));
        int changes = 0;
        int reportedTop = -1;
        area.SetScrollHandler([&] {
            ++changes;
            reportedTop = area.GetScrollTop();
        });
        std::vector<std::unique_ptr<CCardInfo>> cards;
        for (int slot = 0; slot < kCards; ++slot) {
            cards.push_back(std::make_unique<CCardInfo>(
                &area, 65 + slot, static_cast<unsigned>(PanelFirstControlId(slot)), nullptr));
            const Point origin = PanelOrigin(slot, kColumns, kMargin);
            cards.back()->CreateControls({origin.x, origin.y});
        }
        PumpEvents();

        auto* scrolled = GTK_SCROLLED_WINDOW(area.GetWx()->GetHandle());
        EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(scrolled));
        GtkPolicyType vertical = GTK_POLICY_NEVER;
        gtk_scrolled_window_get_policy(scrolled, nullptr, &vertical);
        EXPECT_EQ(vertical, GTK_POLICY_ALWAYS);
        EXPECT_TRUE(gtk_widget_get_visible(gtk_scrolled_window_get_vscrollbar(scrolled)));
        EXPECT_EQ(area.GetScrollTop(), 0);
        EXPECT_EQ(PanelsOutOfSight(kCards, kColumns, kMargin, area.GetScrollTop(), viewHeight), 5);

        // Tab would take the focus there once the buttons are tab stops.
        wxWindow* last = area.GetWx()->FindWindow(MarkPaidControlId(kCards - 1));
        ASSERT_TRUE(last);
        last->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return area.GetScrollTop() > 0; }))
            << "the focused button stays out of sight";
        const wxRect shown(wxPoint(0, 0), area.GetWx()->GetClientSize());
        EXPECT_TRUE(shown.Contains(last->GetRect())) << "the button is only partly in view";
        EXPECT_GT(changes, 0) << "the scroll handler never ran";
        // What the handler saw is where the area stands: the line under the
        // cards counts from it.
        EXPECT_EQ(
            reportedTop,
            static_cast<wxScrolledWindow*>(area.GetWx())->CalcUnscrolledPosition(wxPoint(0, 0)).y);
    });
}
