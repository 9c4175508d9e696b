/*
 * Answers true for every display type wxWidgets reports other than Wayland.
 */
#include "platform/WindowPosition.h"

#include <wx/utils.h>

bool WindowPositionKnown() {
    return wxGetDisplayInfo().type != wxDisplayWayland;
}
