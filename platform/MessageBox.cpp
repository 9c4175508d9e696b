#include "platform/MessageBox.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
// After msgdlg.h, which it needs.
#include <wx/generic/msgdlgg.h>
#include <wx/translation.h>

#include "platform/ModalLoop.h"
#include "platform/Text.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/gtk/Accessible.h"
#include "platform/gtk/FocusReturn.h"
#include "system/Translation.h"

namespace {

constexpr UINT kButtonsMask = 0x0F;
constexpr UINT kIconMask = 0xF0;

class MessageBoxDialog : public OwnLoopDialog<wxGenericMessageDialog> {
public:
    using OwnLoopDialog::OwnLoopDialog;

    int ShowModal() override {
        if (!m_laidOut) {
            m_laidOut = true;
            DoCreateMsgdialog();
            MakeTextsPlain();
            SetAccessibleAlert(this, GetMessage());
            FitTitle();
        }
        return OwnLoopDialog::ShowModal();
    }

private:
    // The box's lines of text would each become the label of the next
    // button (a reader would say "No push button" for the question); they
    // are plain texts, and the box itself is described by its message.
    void MakeTextsPlain() {
        const wxWindowList children = GetChildren();
        for (wxWindow* child : children) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (!text || dynamic_cast<PlainStaticText*>(text)) continue;
            auto* plain = new PlainStaticText(this, wxID_ANY, text->GetLabel(), text->GetPosition(),
                                              text->GetSize(), text->GetWindowStyle());
            plain->SetFont(text->GetFont());
            if (GetSizer() && GetSizer()->Replace(text, plain, true)) {
                text->Destroy();
            } else {
                plain->Destroy();
            }
        }
        if (GetSizer()) GetSizer()->Layout();
    }

    // A box sized for a short text alone cuts its title ("Due… eper"): it
    // is made wide enough for the title, with room for the frame's buttons
    // the window manager draws beside it.
    void FitTitle() {
        wxFont titleFont = GetFont();
        titleFont.MakeBold();
        int titleWidth = 0;
        GetTextExtent(GetTitle(), &titleWidth, nullptr, nullptr, nullptr, &titleFont);
        const int frameButtons = 4 * GetCharHeight() * 2;
        const wxSize client = GetClientSize();
        const int wanted = titleWidth + frameButtons;
        if (client.x < wanted) SetClientSize(wanted, client.y);
    }

    bool m_laidOut = false;
};

long WxStyle(UINT type) {
    long style = wxCENTRE;
    switch (type & kButtonsMask) {
        case MB_YESNO:
            style |= wxYES_NO;
            break;
        case MB_OKCANCEL:
        case MB_RETRYCANCEL:
            style |= wxOK | wxCANCEL;
            break;
        default:
            style |= wxOK;
            break;
    }
    switch (type & kIconMask) {
        case MB_ICONQUESTION:
            style |= wxICON_QUESTION;
            break;
        case MB_ICONWARNING:
            style |= wxICON_WARNING;
            break;
        case MB_ICONERROR:
            style |= wxICON_ERROR;
            break;
        case MB_ICONINFORMATION:
            style |= wxICON_INFORMATION;
            break;
        default:  // no icon: the generic box shows none without an icon flag
            break;
    }
    return style;
}

int ResultOf(int wxResult, UINT type) {
    const UINT buttons = type & kButtonsMask;
    switch (wxResult) {
        case IDABORT_BY_QUIT:
            return IDABORT_BY_QUIT;
        case wxID_OK:
            return buttons == MB_RETRYCANCEL ? IDRETRY : IDOK;
        case wxID_YES:
            return IDYES;
        case wxID_NO:
            return IDNO;
        case wxID_CANCEL:
            if (type & MB_NOESCAPEANSWER) return IDCANCEL;
            return buttons == MB_YESNO ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
        default:
            return buttons == MB_YESNO ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
    }
}

// The program's icon, from its main window, so that the window manager and
// taskbar show the box as the program's.
wxIconBundle ProgramIcon() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->IsWindow()) return {};
    const auto* window = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(main->GetWx()));
    return window ? window->GetIcons() : wxIconBundle{};
}

wxWindow* OwnerWindow(CWnd* owner) {
    CWnd* window = owner && owner->IsWindow() ? owner : AfxGetMainWnd();
    if (!window || !window->IsWindow()) return nullptr;
    return wxGetTopLevelParent(window->GetWx());
}

}  // namespace

int ShowMessageBox(CWnd* owner, const std::string& text, const char* caption, UINT type) {
    if (IsQuitPosted()) return IDABORT_BY_QUIT;
    const std::string title = caption ? caption : AfxGetAppName();
    const FocusReturn focusReturn(OwnerWindow(owner));
    // Texts are written in English and shown in the user's language.
    MessageBoxDialog box(OwnerWindow(owner), wxGetTranslation(ToWx(text)),
                         wxGetTranslation(ToWx(title)), WxStyle(type));
    if (const wxIconBundle icon = ProgramIcon(); !icon.IsEmpty()) box.SetIcons(icon);
    if ((type & kButtonsMask) == MB_RETRYCANCEL)
        box.SetOKCancelLabels(wxGetTranslation(TRANSLATABLE("&Retry")),
                              wxGetTranslation(TRANSLATABLE("Cancel")));
    // Escape (and the close box) must never confirm a question: they answer
    // No, where wxWidgets would press the affirmative Yes.
    if ((type & kButtonsMask) == MB_YESNO) {
        box.SetEscapeId((type & MB_NOESCAPEANSWER) ? wxID_CANCEL : wxID_NO);
    }
    // With no Cancel button wxWidgets would let Escape go by unanswered.
    if (type & MB_NOESCAPEANSWER) {
        box.Bind(wxEVT_CHAR_HOOK, [&box](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE) {
                box.EndModal(wxID_CANCEL);
            } else {
                event.Skip();
            }
        });
    }
    return ResultOf(box.ShowModal(), type);
}
