// The dialog templates, in dialog units of the dialogs' 8-point font. Their
// texts are in English and shown in the user's language.
#include "platform/DialogTemplate.h"
#include "res/Resources.h"
#include "system/Translation.h"

namespace {

using enum ControlKind;

// Shared by four of the five templates. The main dialog spells out its own style, because it needs
// a minimise box and does without the modal frame and DS_CENTER.
constexpr UINT kModalDialog = DS_MODALFRAME | DS_CENTER | WS_CAPTION | WS_SYSMENU;

// 100: About box.
constexpr DialogControl kAboutControls[] = {
    // kind, id, text, x, y, cx, cy, style, icon
    {Icon, IDC_STATIC, nullptr, 14, 14, 21, 20, SS_ICON, IDR_MAINFRAME},
    {Label, IDC_STATIC, TRANSLATABLE("Duedatekeeper, Version 1.0"), 42, 14, 114, 8, SS_LEFT},
    {DefPushButton, IDOK, TRANSLATABLE("OK"), 113, 41, 50, 14, WS_TABSTOP},
};

// 102: main dialog; the card panels are added at run time above the buttons.
constexpr DialogControl kMainControls[] = {
    {PushButton, IDC_ADD_EDIT, TRANSLATABLE("Add / Edit"), 7, 27, 50, 14, WS_TABSTOP},
    {DefPushButton, IDOK, TRANSLATABLE("Exit"), 64, 27, 50, 14, WS_TABSTOP},
    {PushButton, IDCANCEL, TRANSLATABLE("Cancel"), 122, 27, 50, 14, WS_TABSTOP},
    {PushButton, IDC_OPTIONS, TRANSLATABLE("Options"), 178, 27, 50, 14, WS_TABSTOP},
    {PushButton, IDC_MAIN_HELP, TRANSLATABLE("Help"), 234, 27, 50, 14, WS_TABSTOP},
};

// 103: card list editor.
constexpr DialogControl kEditConfigControls[] = {
    {DefPushButton, IDOK, TRANSLATABLE("OK"), 52, 134, 50, 14, WS_TABSTOP},
    {PushButton, IDCANCEL, TRANSLATABLE("Cancel"), 112, 134, 50, 14, WS_TABSTOP},
    {ListBox, IDC_CARD_LIST, nullptr, 15, 28, 120, 93,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {PushButton, IDC_ADD_CARD, TRANSLATABLE("Add new card"), 154, 28, 50, 14, WS_TABSTOP},
    {PushButton, IDC_EDIT_CARD, TRANSLATABLE("Edit card"), 154, 66, 50, 14, WS_TABSTOP},
    {PushButton, IDC_MOVE_UP, TRANSLATABLE("Move up"), 154, 85, 50, 14, WS_TABSTOP},
    {PushButton, IDC_MOVE_DOWN, TRANSLATABLE("Move down"), 154, 105, 50, 14, WS_TABSTOP},
    {GroupBox, IDC_STATIC, TRANSLATABLE("Credit Cards"), 7, 14, 136, 113},
    {PushButton, IDC_DELETE_CARD, TRANSLATABLE("Delete card"), 154, 47, 50, 14, WS_TABSTOP},
};

// 134: card editor.
constexpr UINT kDayEdit = ES_CENTER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// The columns line up by their sums: the description edit ends at 50 + 119 = 169, as do the three
// narrow edits at 123 + 46. Each right-aligned label ends 5 units before its edit, for example 11
// + 107 = 118 against 123. The limit note exactly fills the gap between two edits, from 10 + 14 =
// 24 down to 24 + 8 = 32, so moving either edit makes them overlap. The last-paid label has an ID
// of its own, unlike the IDC_STATIC labels, so that it can be told apart from them.
constexpr DialogControl kAddEditControls[] = {
    {DefPushButton, IDOK, TRANSLATABLE("OK"), 37, 97, 50, 14, WS_TABSTOP},
    {PushButton, IDCANCEL, TRANSLATABLE("Cancel"), 94, 97, 50, 14, WS_TABSTOP},
    {Edit, IDC_DESCRIPTION, nullptr, 50, 10, 119, 14,
     ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {Edit, IDC_CLOSING_DAY, nullptr, 123, 32, 46, 14, kDayEdit},
    {Edit, IDC_DUE_DAY, nullptr, 123, 54, 46, 14, kDayEdit},
    {Edit, IDC_LAST_PAID, nullptr, 123, 74, 46, 14, kDayEdit},
    {Label, IDC_STATIC, TRANSLATABLE("Description"), 4, 13, 41, 8, SS_RIGHT},
    {Label, IDC_STATIC, TRANSLATABLE("Closing day of month (e.g. 25)"), 11, 35, 107, 8, SS_RIGHT},
    {Label, IDC_STATIC, TRANSLATABLE("Due day of month (e.g. 10)"), 16, 57, 102, 8, SS_RIGHT},
    {Label, IDC_LAST_PAID_LABEL, TRANSLATABLE("Last date paid (mm/dd/yyyy)"), 6, 77, 112, 8,
     SS_RIGHT},
    // Shown only while the field holds a stored description longer than that.
    {Label, IDC_DESCRIPTION_LIMIT, TRANSLATABLE("At most 49 characters"), 50, 24, 119, 8, SS_LEFT},
};

// 141: Options.
constexpr DialogControl kOptionsControls[] = {
    {DefPushButton, IDOK, TRANSLATABLE("OK"), 17, 61, 50, 14, WS_TABSTOP},
    {PushButton, IDCANCEL, TRANSLATABLE("Cancel"), 76, 61, 50, 14, WS_TABSTOP},
    {GroupBox, IDC_STATIC, TRANSLATABLE("Run mode"), 7, 7, 180, 45},
    {RadioButton, IDC_RUN_ONCE, TRANSLATABLE("Check once, then exit"), 20, 21, 154, 10, WS_GROUP},
    {RadioButton, IDC_RUN_DAILY, TRANSLATABLE("Check on startup, then every morning at 2 AM"), 20,
     33, 163, 10},
    {PushButton, IDC_OPTIONS_HELP, TRANSLATABLE("Help"), 137, 61, 50, 14, WS_TABSTOP},
};

// A dialog can be found only through its row here, and its ID must be unique because the first
// match wins. The sizes have to be kept in step with the controls by hand: in the main dialog the
// last button ends at 234 + 50 = 284 across and 27 + 14 = 41 down, which leaves a margin of 7 in
// 291 by 48.
constexpr DialogTemplate kTemplates[] = {
    // id, caption, x, y, cx, cy, style, controls, F1's help topic (0: the contents)
    {IDD_ABOUTBOX, TRANSLATABLE("About Duedatekeeper"), 0, 0, 170, 62, kModalDialog, kAboutControls,
     0},
    {IDD_DUEDATEKEEPER_DIALOG, "Duedatekeeper", 0, 0, 291, 48,
     WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, kMainControls, 0},
    {IDD_EDIT_CONFIG, TRANSLATABLE("Edit Credit Cards"), 0, 0, 213, 155, kModalDialog,
     kEditConfigControls, IDH_EDITING_CARDS},
    {IDD_ADD_EDIT, TRANSLATABLE("Add/Edit Card"), 0, 0, 179, 122, kModalDialog, kAddEditControls,
     IDH_EDITING_CARDS},
    {IDD_OPTIONS, TRANSLATABLE("Options"), 0, 0, 201, 83, kModalDialog, kOptionsControls,
     IDH_OPTIONS},
};

}  // namespace

// Dialog IDs are a number range apart from string IDs: 102 is the main dialog here, but the
// recovered-changes text in LoadStringResource.
const DialogTemplate* FindDialogTemplate(UINT id) {
    // Must stay a reference: the address of a copy would dangle after the return. The address of a
    // table entry is valid for the whole run, and the caller does not free it.
    for (const DialogTemplate& dialogTemplate : kTemplates) {
        if (dialogTemplate.id == id) return &dialogTemplate;
    }
    // An ID without a row, such as 101, ends here, so callers have to be ready for null.
    return nullptr;
}
