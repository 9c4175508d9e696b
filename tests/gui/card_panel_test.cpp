// The card panel and its status badges: control IDs and rectangles, the
// pixels of the badges, the shared red and green badges and the card's own
// yellow one, and what an evaluation shows.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/fontutil.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <ctime>
#include <string>

#include "cards/BillingCalendar.h"
#include "cards/CCardInfo.h"
#include "cards/StatusBadge.h"
#include "platform/Dialog.h"
#include "platform/Text.h"
#include "platform/gtk/Accessible.h"
#include "res/Resources.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Noon of a local calendar day.
int64_t LocalNoon(int year, int month, int day) {
    // The C calendar fields count years from 1900 and months from 0: 15 March 2024 goes in as 124,
    // 2, 15. Noon keeps the time well inside its day, so a clock change around midnight cannot
    // move it to a neighbouring date.
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    // A negative value makes mktime work out for itself whether summer time holds on that date; 0
    // would put noon an hour off in summer.
    date.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&date));
}

// Runs code with a main-dialog window to put panels on (made, not shown).
void WithHostDialog(const std::function<void(CDialog&)>& code) {
    CDialog host(IDD_DUEDATEKEEPER_DIALOG);
    // The hook steps in where DoModal would start its modal loop: code runs while the host's
    // window and controls exist, and the result returned here ends the dialog without a user.
    wxTEST_DIALOG(host.DoModal(), ExpectDialog([&](wxDialog*) {
                      // A failed ASSERT inside code returns from code alone, so the dialog still
                      // ends with IDCANCEL.
                      code(host);
                      return IDCANCEL;
                  }));
}

// The rectangle is relative to the control's parent window. A missing control gives an empty
// rectangle, so the comparison fails instead of the test crashing.
wxRect RectOf(CDialog& host, int id) {
    wxWindow* control = host.GetWx()->FindWindow(id);
    return control ? control->GetRect() : wxRect();
}

bool IsBlack(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

}  // namespace

// Panels take ten IDs each from 2000 on, so slot 19 starts at 2000 + 19 * 10 = 2190, and Mark Paid
// is at offset 4.
TEST(CardPanel, SlotNineteenOwnsIdsFrom2190WithMarkPaidAt2194) {
    WithHostDialog([](CDialog& host) {
        CCardInfo card(&host, 65, 2190, nullptr);
        card.Load();
        card.CreateControls({10, 20});
        wxWindow* window = host.GetWx();

        auto* groupBox = dynamic_cast<wxStaticBox*>(window->FindWindow(2190));
        ASSERT_TRUE(groupBox);
        // The test gives the card no description, and the caption then shows this placeholder.
        EXPECT_EQ(groupBox->GetLabel(), "(blank)");
        auto* markPaid = dynamic_cast<wxButton*>(window->FindWindow(2194));
        ASSERT_TRUE(markPaid);
        EXPECT_EQ(markPaid->GetLabel(), "Mark Paid");
        EXPECT_TRUE(dynamic_cast<wxStaticText*>(window->FindWindow(2191)));
        EXPECT_TRUE(dynamic_cast<wxStaticText*>(window->FindWindow(2192)));
        EXPECT_TRUE(dynamic_cast<wxStaticBitmapBase*>(window->FindWindow(2193)));
        // Mark Paid is the panel's one control that the keyboard reaches.
        EXPECT_TRUE(markPaid->CanAcceptFocusFromKeyboard());
        EXPECT_FALSE(groupBox->CanAcceptFocusFromKeyboard());

        // The positions below follow from the corner (10, 20) given to CreateControls: the labels
        // sit 40 to the right and start 20 down, at (50, 40), then follow every 18 pixels. The
        // closing date is the top row although its ID, 2195, is the highest.
        EXPECT_EQ(RectOf(host, 2190), wxRect(10, 20, 200, 150));
        EXPECT_EQ(RectOf(host, 2195), wxRect(50, 40, 125, 15));  // closing date
        EXPECT_EQ(RectOf(host, 2191), wxRect(50, 58, 125, 15));  // due date
        EXPECT_EQ(RectOf(host, 2192), wxRect(50, 76, 125, 15));  // last payment
        EXPECT_EQ(RectOf(host, 2193).GetPosition(), wxPoint(50, 100));
        EXPECT_EQ(RectOf(host, 2194), wxRect(73, 130, 67, 25));
    });
}

TEST(CardPanel, TextControlsTakeThePanelFontAndTheBadgeKeepsItsSize) {
    WithHostDialog([](CDialog& host) {
        CFont font(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_ROMAN)));
        CCardInfo card(&host, 65, 2000, &font);
        card.Load();
        card.CreateControls({10, 10});
        card.Evaluate(LocalNoon(2024, 3, 15));
        // ID 2003 is left out because it is the badge, a picture whose text is already drawn into
        // it; its size is checked below instead.
        for (int id : {2000, 2001, 2002, 2004, 2005}) {
            EXPECT_EQ(host.GetWx()->FindWindow(id)->GetFont(), font.GetWx()) << id;
        }
        EXPECT_EQ(RectOf(host, 2003).GetSize(), wxSize(BADGE_WIDTH, BADGE_HEIGHT));
    });
}

// Turns a Pango font into text so that two fonts can be compared and a failure prints them
// readably. Pango allocates the string for the caller, hence g_free once wxString has its copy.
wxString DescriptionText(const PangoFontDescription* description) {
    char* text = pango_font_description_to_string(description);
    const wxString font = wxString::FromUTF8(text);
    g_free(text);
    return font;
}

// What GTK draws a control's text in, as its style has it.
wxString StyleFontOf(wxWindow* control) {
    GtkWidget* widget = control->GetHandle();
    PangoFontDescription* description = nullptr;
    // The style context hands out its own copy of the font, which the caller must free. The
    // argument list is variadic and ends at the nullptr.
    gtk_style_context_get(gtk_widget_get_style_context(widget), gtk_widget_get_state_flags(widget),
                          "font", &description, nullptr);
    const wxString font = DescriptionText(description);
    pango_font_description_free(description);
    return font;
}

TEST(CardPanel, TheLabelsDrawInThePanelFontAndTheDialogsLabelsInTheDialogFont) {
    WithHostDialog([](CDialog& host) {
        CFont font(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_ROMAN)));
        CCardInfo card(&host, 65, 2000, &font);
        card.Load();
        card.CreateControls({10, 10});
        // This description still belongs to the font, so unlike the one in StyleFontOf it is not
        // freed here.
        const wxString panelFont = DescriptionText(font.GetWx().GetNativeFontInfo()->description);
        for (int id : {2001, 2002, 2005}) {
            wxWindow* label = host.GetWx()->FindWindow(id);
            ASSERT_TRUE(dynamic_cast<wxStaticText*>(label)) << id;
            EXPECT_EQ(StyleFontOf(label), panelFont) << id;
        }
        // A label made with no font of its own draws in its dialog's, as
        // the dialog's buttons do.
        auto* plain = new PlainStaticText(host.GetWx(), wxID_ANY, "Plain", wxPoint(0, 0),
                                          wxSize(50, 15), wxST_NO_AUTORESIZE);
        // The host dialog makes this button itself, so its style shows the dialog font to compare
        // with.
        wxWindow* exitButton = host.GetWx()->FindWindow(IDOK);
        ASSERT_TRUE(dynamic_cast<wxButton*>(exitButton));
        EXPECT_EQ(StyleFontOf(plain), StyleFontOf(exitButton));
        EXPECT_NE(StyleFontOf(plain), panelFont);
    });
}

// One badge to render; name serves the test's name and its failure output, while text is what is
// drawn.
struct BadgeCase {
    const char* name;
    COLORREF colour;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadgeCase; without it a failure would print the struct's raw bytes.
void PrintTo(const BadgeCase& badgeCase, std::ostream* out) {
    *out << badgeCase.name;
}

class StatusBadgePixels : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(StatusBadgePixels, BlackFrameWithCornersExactColourInsideAndCentredText) {
    const BadgeCase& badgeCase = GetParam();
    // CreateStatusBadge hands over a new bitmap that the caller owns.
    std::unique_ptr<CBitmap> badge(CreateStatusBadge(badgeCase.colour, badgeCase.text));
    ASSERT_TRUE(badge->IsOk());
    ASSERT_EQ(badge->GetSize().cx, 110);
    ASSERT_EQ(badge->GetSize().cy, 20);
    EXPECT_EQ(badge->GetWx().GetDepth(), 32);
    const wxImage image = badge->GetWx().ConvertToImage();

    for (int x = 0; x < 110; ++x) {
        // Columns run from 0 to 109 and rows from 0 to 19, so 19 and 109 are the far edges. Both
        // loops include the corners.
        EXPECT_TRUE(IsBlack(image, x, 0) && IsBlack(image, x, 19)) << "column " << x;
    }
    for (int y = 0; y < 20; ++y) {
        EXPECT_TRUE(IsBlack(image, 0, y) && IsBlack(image, 109, y)) << "row " << y;
    }
    // The row just inside the frame holds no text: exactly the colour.
    for (int x = 1; x < 109; ++x) {
        EXPECT_EQ(RGB(image.GetRed(x, 1), image.GetGreen(x, 1), image.GetBlue(x, 1)),
                  badgeCase.colour)
            << "column " << x;
    }
    // The word: dark pixels inside the frame, spread evenly about the middle.
    int darkPixels = 0;
    // The start values lie beyond either end, so the first dark pixel replaces both.
    int leftmost = 110;
    int rightmost = 0;
    for (int y = 1; y < 19; ++y) {
        for (int x = 1; x < 109; ++x) {
            // The three channels are summed, so smoothed edges of the letters count only where
            // they are dark: (60, 60, 60) gives 180 and counts, (70, 70, 70) gives 210 and does
            // not.
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200) {
                ++darkPixels;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    // Without this an empty badge would pass: the untouched 110 and 0 make the margins below 109
    // and 108.
    EXPECT_GT(darkPixels, 15);
    // Compares the free columns on each side within the frame. A word from column 20 to 90 leaves
    // 19 on the left and 18 on the right; up to 3 of difference is allowed for the letters'
    // shapes.
    EXPECT_NEAR(leftmost - 1, 108 - rightmost, 3);
}

// The last argument names each test after its case. GoogleTest wants unique names without spaces,
// so the badge's text could not serve.
INSTANTIATE_TEST_SUITE_P(
    Badges, StatusBadgePixels,
    ::testing::Values(BadgeCase{"Overdue", BADGE_OVERDUE_COLOUR, "OVERDUE"},
                      BadgeCase{"Paid", BADGE_PAID_COLOUR, "OK"},
                      BadgeCase{"DueToday", BADGE_DUE_SOON_COLOUR, "DUE TODAY"},
                      BadgeCase{"DueInDays", BADGE_DUE_SOON_COLOUR, "DUE in 27 days"}),
    [](const ::testing::TestParamInfo<BadgeCase>& test) { return std::string(test.param.name); });

TEST(CardPanel, EvaluationShowsTheLabelsAndTheSharedOrOwnBadge) {
    WithHostDialog([](CDialog& host) {
        const int64_t now = LocalNoon(2024, 3, 15);
        CCardInfo overdue(&host, 65, 2000, nullptr);  // closed 03/01, due 03/05
        overdue.m_closingDay = 1;
        overdue.m_dueDay = 5;
        CCardInfo dueSoon(&host, 66, 2010, nullptr);  // closed 03/10, due 03/20
        dueSoon.m_closingDay = 10;
        dueSoon.m_dueDay = 20;
        // Has the same days as dueSoon; only the payment on 03/12, after the closing on 03/10,
        // makes it paid.
        CCardInfo paid(&host, 67, 2020, nullptr);
        paid.m_closingDay = 10;
        paid.m_dueDay = 20;
        paid.m_lastPaid = LocalNoon(2024, 3, 12);
        // Panels are 200 wide, so left edges of 10, 220 and 430 keep them 10 apart.
        overdue.CreateControls({10, 10});
        dueSoon.CreateControls({220, 10});
        paid.CreateControls({430, 10});

        // Evaluate returns whether the card needs attention: true for overdue and due soon, false
        // for paid.
        EXPECT_TRUE(overdue.Evaluate(now));
        EXPECT_TRUE(dueSoon.Evaluate(now));
        EXPECT_FALSE(paid.Evaluate(now));

        // IsSameAs compares the shared bitmap data, not the pixels, so this proves that the panel
        // shows the shared badge itself and not a lookalike.
        EXPECT_TRUE(overdue.m_badgeImage.GetShownBitmap().IsSameAs(g_overdueBadge->GetWx()));
        EXPECT_TRUE(paid.m_badgeImage.GetShownBitmap().IsSameAs(g_okBadge->GetWx()));
        ASSERT_TRUE(dueSoon.m_dueBadge);
        EXPECT_TRUE(dueSoon.m_badgeImage.GetShownBitmap().IsSameAs(dueSoon.m_dueBadge->GetWx()));

        EXPECT_EQ(overdue.m_closedLabel.GetWindowText(), "Closed on: 03/01/2024");
        EXPECT_EQ(overdue.m_dueLabel.GetWindowText(), "Due on: 03/05/2024");
        EXPECT_EQ(overdue.m_paidLabel.GetWindowText(), "Last paid: Never");
        EXPECT_EQ(paid.m_paidLabel.GetWindowText(), "Last paid: 03/12/2024");
    });
}

TEST(CardPanel, EveryPanelSharesTheFixedBadgesMadeWithTheFirst) {
    WithHostDialog([](CDialog& host) {
        CCardInfo first(&host, 65, 2000, nullptr);
        first.CreateControls({10, 10});
        // The pointers are kept from after the first panel, so a second panel that made its own
        // badges would show up as a changed address.
        CBitmap* const overdue = g_overdueBadge;
        CBitmap* const ok = g_okBadge;
        ASSERT_TRUE(overdue && ok);
        CCardInfo second(&host, 66, 2010, nullptr);
        second.CreateControls({220, 10});
        EXPECT_EQ(g_overdueBadge, overdue);
        EXPECT_EQ(g_okBadge, ok);
    });
}

TEST(CardPanel, DueSoonCardRendersANewBadgeAtEveryEvaluation) {
    WithHostDialog([](CDialog& host) {
        CCardInfo card(&host, 65, 2000, nullptr);
        card.m_closingDay = 10;
        card.m_dueDay = 20;
        card.CreateControls({10, 10});
        const int64_t now = LocalNoon(2024, 3, 15);
        card.Evaluate(now);
        // A copy keeps the shown picture alive: a new rendering cannot take its place.
        const wxBitmap shownBefore = card.m_badgeImage.GetShownBitmap();
        // The same moment gives the same text, five days to 03/20, so the two badges would look
        // alike; only the identity of the bitmap tells that a new one was rendered.
        card.Evaluate(now);
        EXPECT_FALSE(card.m_badgeImage.GetShownBitmap().IsSameAs(shownBefore));
        // Paid now: the shared green badge, the card's own one kept for later.
        card.MarkPaid(now);
        // MarkPaid refreshes the panel itself: the test does not call Evaluate again before
        // reading the badge and label.
        EXPECT_TRUE(card.m_badgeImage.GetShownBitmap().IsSameAs(g_okBadge->GetWx()));
        EXPECT_EQ(card.m_paidLabel.GetWindowText(), "Last paid: 03/15/2024");
    });
}

TEST(CardPanel, DescriptionThatIsNotUtf8IsStillItsCaption) {
    WithHostDialog([](CDialog& host) {
        CCardInfo card(&host, 65, 2000, nullptr);
        // Byte E9 would have to start a longer UTF-8 sequence, but a space follows, and 80 cannot
        // start one. In Windows-1252 they are an e with an acute accent and the euro sign.
        card.m_description = "Caf\xE9 card \x80";  // Windows-1252, as a hand-edited file holds it
        card.CreateControls({10, 10});
        // Compared as wide text, so the result does not depend on the locale's narrow encoding.
        EXPECT_EQ(host.GetWx()->FindWindow(2000)->GetLabel().ToStdWstring(),
                  std::wstring(L"Caf\u00E9 card \u20AC"));
    });
}
