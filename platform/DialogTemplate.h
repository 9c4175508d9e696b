// The shape of a dialog template: the dialog's caption, size and style, and
// one row per control (kind, ID, text, position, size, style), all in dialog
// units. The templates themselves are data in res/.
#pragma once

#include <span>

#include "platform/WinTypes.h"

enum class ControlKind {
    PushButton,
    DefPushButton,  // the dialog's default button
    GroupBox,
    RadioButton,  // automatic; WS_GROUP starts a new group
    Label,        // SS_LEFT or SS_RIGHT
    Icon,         // shows the icon resource named by iconId
    Edit,         // ES_LEFT or ES_CENTER
    ListBox,
};

struct DialogControl {
    ControlKind kind;
    int id;  // IDC_STATIC for none
    const char* text;
    int x;
    int y;
    int cx;
    int cy;
    UINT style = 0;
    UINT iconId = 0;
};

// Dialog styles.
inline constexpr UINT DS_MODALFRAME = 0x80;
inline constexpr UINT DS_CENTER = 0x800;  // centred on the owner (on the screen without one)
inline constexpr UINT WS_CAPTION = 0x00C00000;
inline constexpr UINT WS_SYSMENU = 0x00080000;  // also the close box
inline constexpr UINT WS_MINIMIZEBOX = 0x00020000;

struct DialogTemplate {
    UINT id;
    const char* caption;
    int x;  // screen position in pixels when not DS_CENTER
    int y;
    int cx;  // client area, dialog units
    int cy;
    UINT style;
    std::span<const DialogControl> controls;  // in template order, which is the tab order
    // The help topic F1 opens, as the dialog's Help button would: a context
    // number of the help file, or 0 for its table of contents.
    UINT helpContext = 0;
};

// The template with that resource ID, or null. Defined with the templates.
const DialogTemplate* FindDialogTemplate(UINT id);
