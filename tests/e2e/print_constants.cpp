// Prints, as one JSON object, the program's constants the end-to-end tests
// click at and look for: the dialog templates (sizes and controls in dialog
// units), the grid of card panels and where a panel's badge and Mark Paid
// button stand (pixels), the badge colours, and the tray icon's sizes and
// mark colours. The tests read this instead of copies of the numbers.
#include <cstdio>
#include <string>

#include "app/CDuedatekeeperDlg.h"
#include "app/TrayIconImage.h"
#include "cards/CardPanelLayout.h"
#include "cards/StatusBadge.h"
#include "res/Resources.h"
#include "rules/PanelGrid.h"

namespace {

std::string Quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '"' || *c == '\\') out += '\\';
        out += *c;
    }
    return out + "\"";
}

std::string Rgb(int red, int green, int blue) {
    return "[" + std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) +
           "]";
}

std::string Rgb(COLORREF colour) {
    return Rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

std::string Rgb(const TrayMarkColour& colour) {
    return Rgb(colour.red, colour.green, colour.blue);
}

std::string RectJson(int left, int top, int right, int bottom) {
    return "[" + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(right) +
           ", " + std::to_string(bottom) + "]";
}

// One template: {"caption", "size": [cx, cy], "controls": [{"id", "text",
// "rect": [left, top, right, bottom]}...]}, in dialog units.
std::string Template(const DialogTemplate& dialog) {
    std::string out = "{\"caption\": " + Quoted(dialog.caption) + ", \"size\": [" +
                      std::to_string(dialog.cx) + ", " + std::to_string(dialog.cy) +
                      "], \"controls\": [";
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        const DialogControl& control = dialog.controls[i];
        out += std::string(i ? ", " : "") + "{\"id\": " + std::to_string(control.id) +
               ", \"text\": " + Quoted(control.text) + ", \"rect\": " +
               RectJson(control.x, control.y, control.x + control.cx, control.y + control.cy) + "}";
    }
    return out + "]}";
}

// The controls the tests name, by their resource names.
#define NAMED(id) \
    { #id, id }
constexpr struct {
    const char* name;
    int id;
} kControlIds[] = {
    NAMED(IDOK),          NAMED(IDCANCEL),         NAMED(IDC_ADD_EDIT),    NAMED(IDC_MAIN_HELP),
    NAMED(IDC_CARD_LIST), NAMED(IDC_ADD_CARD),     NAMED(IDC_EDIT_CARD),   NAMED(IDC_MOVE_UP),
    NAMED(IDC_MOVE_DOWN), NAMED(IDC_DELETE_CARD),  NAMED(IDC_DESCRIPTION), NAMED(IDC_CLOSING_DAY),
    NAMED(IDC_DUE_DAY),   NAMED(IDC_LAST_PAID),    NAMED(IDC_OPTIONS),     NAMED(IDC_RUN_ONCE),
    NAMED(IDC_RUN_DAILY), NAMED(IDC_OPTIONS_HELP),
};
#undef NAMED

}  // namespace

int main() {
    const struct {
        const char* name;
        UINT id;
    } templates[] = {
        {"main", IDD_DUEDATEKEEPER_DIALOG},
        {"list_editor", IDD_EDIT_CONFIG},
        {"card_editor", IDD_ADD_EDIT},
        {"options", IDD_OPTIONS},
        {"about", IDD_ABOUTBOX},
    };
    std::string out = "{\n  \"templates\": {";
    bool first = true;
    for (const auto& [name, id] : templates) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        if (!dialog) continue;
        out += std::string(first ? "" : ",") + "\n    " + Quoted(name) + ": " + Template(*dialog);
        first = false;
    }
    out += "\n  },\n  \"control_ids\": {";
    first = true;
    for (const auto& [name, id] : kControlIds) {
        out += std::string(first ? "" : ", ") + Quoted(name) + ": " + std::to_string(id);
        first = false;
    }
    out += "},\n";
    out += "  \"panel\": {\"pitch\": [" + std::to_string(PANEL_PITCH_X) + ", " +
           std::to_string(PANEL_PITCH_Y) + "], \"size\": [" + std::to_string(PANEL_WIDTH) + ", " +
           std::to_string(PANEL_HEIGHT) + "], \"badge\": " +
           RectJson(PANEL_BADGE_LEFT, PANEL_BADGE_TOP, PANEL_BADGE_RIGHT, PANEL_BADGE_BOTTOM) +
           ", \"mark_paid\": " +
           RectJson(PANEL_MARK_PAID_LEFT, PANEL_MARK_PAID_TOP, PANEL_MARK_PAID_RIGHT,
                    PANEL_MARK_PAID_BOTTOM) +
           "},\n";
    out += "  \"badge_colours\": {\"paid\": " + Rgb(BADGE_PAID_COLOUR) +
           ", \"due\": " + Rgb(BADGE_DUE_SOON_COLOUR) +
           ", \"overdue\": " + Rgb(BADGE_OVERDUE_COLOUR) +
           ", \"frame\": " + Rgb(BADGE_FRAME_COLOUR) + "},\n";
    out += "  \"tray_icon\": {\"sizes\": [";
    first = true;
    for (int size : kTrayIconSizes) {
        out += std::string(first ? "" : ", ") + std::to_string(size);
        first = false;
    }
    out += "], \"marks\": {\"due\": " + Rgb(kTrayDueMark) +
           ", \"overdue\": " + Rgb(kTrayOverdueMark) + ", \"ring\": " + Rgb(kTrayMarkRing) +
           "}, \"wait_seconds\": " + std::to_string(kTrayWaitMilliseconds / 1000) + "}\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
