// The windows in each language the program is translated into: every
// caption, label, button and badge shows its text whole (German is often a
// third longer than English), and the texts come from the catalogs.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/translation.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CCardInfo.h"
#include "cards/StatusBadge.h"
#include "platform/Dialog.h"
#include "platform/UserLanguage.h"
#include "res/Resources.h"
#include "system/DatePattern.h"
#include "system/Translation.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

const char* const kLanguages[] = {"en", "de", "fr", "es"};

// The catalogs of the language for the rest of the test; English at its end.
class LanguageInUse {
public:
    explicit LanguageInUse(const std::string& language) {
        UseLanguage(LoadDesktopIdResource(), language, DK_CATALOG_DIR);
    }
    ~LanguageInUse() {
        wxTranslations::Set(nullptr);
        SetTextTranslator(nullptr);
    }
};

// Room a push button's text needs on either side, inside the button's frame.
constexpr int kButtonTextMargin = 5;

// The width the control's text needs: a push button's text with its margin
// (GTK squeezes the button's own padding first), any other control's whole
// natural width (a radio button's mark, a frame's rule).
int NeededWidth(GtkWidget* widget) {
    int minimum = 0, natural = 0;
    GtkWidget* text = GTK_IS_BUTTON(widget) && !GTK_IS_TOGGLE_BUTTON(widget)
                          ? gtk_bin_get_child(GTK_BIN(widget))
                          : nullptr;
    if (text && GTK_IS_LABEL(text)) {
        gtk_widget_get_preferred_width(text, &minimum, &natural);
        return natural + 2 * kButtonTextMargin;
    }
    gtk_widget_get_preferred_width(widget, &minimum, &natural);
    return natural;
}

// The controls whose text needs more width than the template gave them.
std::vector<std::string> CutTexts(wxWindow* dialog) {
    std::vector<std::string> cut;
    for (wxWindow* child : dialog->GetChildren()) {
        const std::string text = child->GetLabel().utf8_string();
        if (text.empty() || !child->GetHandle()) continue;
        const int needed = NeededWidth(child->GetHandle());
        if (needed > child->GetSize().x) {
            cut.push_back("\"" + text + "\" needs " + std::to_string(needed) + " pixels, has " +
                          std::to_string(child->GetSize().x));
        }
    }
    return cut;
}

// Controls that reach past the dialog's client area.
std::vector<std::string> ControlsOutside(wxWindow* dialog) {
    std::vector<std::string> outside;
    const wxRect client(dialog->GetClientSize());
    for (wxWindow* child : dialog->GetChildren()) {
        if (!client.Contains(child->GetRect())) {
            outside.push_back("\"" + child->GetLabel().utf8_string() + "\" at " +
                              std::to_string(child->GetRect().GetRight()) + " of " +
                              std::to_string(client.width));
        }
    }
    return outside;
}

// Runs code over the template's dialog while it is up and laid out.
void WithDialogShown(UINT templateId, const std::function<void(wxDialog*)>& code) {
    CDialog dialog(templateId);
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog* window) {
                      // A test's dialog is not shown by its modal loop; GTK
                      // gives its controls their room once it is.
                      window->Show();
                      PumpEvents();
                      code(window);
                      return IDCANCEL;
                  }));
}

bool IsBackground(const wxImage& image, int x, int y, COLORREF colour) {
    return image.GetRed(x, y) == GetRValue(colour) && image.GetGreen(x, y) == GetGValue(colour) &&
           image.GetBlue(x, y) == GetBValue(colour);
}

// Whether the badge's words keep clear of its frame: two columns of the
// background on either side, or the text was cut at the edge.
bool BadgeWordsFit(const std::string& text) {
    std::unique_ptr<CBitmap> badge(CreateStatusBadge(BADGE_DUE_SOON_COLOUR, text.c_str()));
    const wxImage image = badge->GetWx().ConvertToImage();
    for (int y = 1; y < BADGE_HEIGHT - 1; ++y) {
        for (int x : {1, 2, BADGE_WIDTH - 3, BADGE_WIDTH - 2}) {
            if (!IsBackground(image, x, y, BADGE_DUE_SOON_COLOUR)) return false;
        }
    }
    return true;
}

}  // namespace

TEST(LanguageFit, EveryTemplatesTextsShowWholeInEachLanguage) {
    for (const char* language : kLanguages) {
        const LanguageInUse inUse(language);
        for (UINT templateId :
             {IDD_ABOUTBOX, IDD_DUEDATEKEEPER_DIALOG, IDD_EDIT_CONFIG, IDD_ADD_EDIT, IDD_OPTIONS}) {
            WithDialogShown(templateId, [&](wxDialog* window) {
                // Kept with the build for a look at each window in each
                // language, with its size in the name.
                const wxSize size = window->GetClientSize();
                SaveWindowScreenshot(window, ScreenshotFolder() + "/language-" + language + "-" +
                                                 std::to_string(templateId) + "-" +
                                                 std::to_string(size.x) + "x" +
                                                 std::to_string(size.y) + ".png");
                for (const std::string& cut : CutTexts(window)) {
                    ADD_FAILURE() << language << ", template " << templateId << ": " << cut;
                }
                for (const std::string& outside : ControlsOutside(window)) {
                    ADD_FAILURE() << language << ", template " << templateId << ": " << outside;
                }
            });
        }
    }
}

TEST(LanguageFit, TheBadgesWordsFitTheBadgeInEachLanguage) {
    for (const char* language : kLanguages) {
        const LanguageInUse inUse(language);
        for (const std::string& words :
             {Tr(PAID_BADGE_TEXT), Tr(OVERDUE_BADGE_TEXT), Tr(BADGE_DUE_TODAY),
              Tr(BADGE_DUE_TOMORROW), FillPlaceholders(Tr(BADGE_DUE_IN_DAYS), {"28"})}) {
            EXPECT_TRUE(BadgeWordsFit(words)) << language << ": \"" << words << "\"";
        }
    }
}

TEST(LanguageFit, APanelsLinesAndButtonShowWholeInEachLanguage) {
    for (const char* language : kLanguages) {
        const LanguageInUse inUse(language);
        CDialog host(IDD_DUEDATEKEEPER_DIALOG);
        wxTEST_DIALOG(host.DoModal(), ExpectDialog([&](wxDialog* window) {
                          CCardInfo card(&host, 65, 2000, nullptr);
                          card.m_description = "Visa";
                          card.m_closingDay = 28;
                          card.m_dueDay = 30;
                          card.m_lastPaid = 0;
                          card.CreateControls({10, 10});
                          card.Evaluate(1767225600 /* 01/01/2026, the widest digits' months */);
                          PumpEvents();
                          for (const std::string& cut : CutTexts(window)) {
                              ADD_FAILURE() << language << ", a card's panel: " << cut;
                          }
                          return IDCANCEL;
                      }));
    }
}

TEST(LanguageFit, TheTextsComeFromTheLanguagesCatalog) {
    const LanguageInUse inUse("de");
    WithDialogShown(IDD_DUEDATEKEEPER_DIALOG, [](wxDialog* window) {
        EXPECT_EQ(window->FindWindow(IDOK)->GetLabel(), "Beenden");
        EXPECT_EQ(window->FindWindow(IDC_MAIN_HELP)->GetLabel(), "Hilfe");
    });
    EXPECT_EQ(LoadStringResource(IDS_TRAY_OPEN), "Duedatekeeper öffnen");
    EXPECT_EQ(LocalDatePattern(), "%d.%m.%Y");
}
