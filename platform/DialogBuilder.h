// Makes a dialog window from its template: the caption and style, the
// dialog font, the client size, and one control per template row at its
// place in dialog units turned into pixels by that font.
#pragma once

#include <wx/dialog.h>

#include "platform/WinTypes.h"

// A new dialog window owned by owner (may be null) that runs its own modal
// loop; an empty one with a default style when no template has that ID.
wxDialog* BuildDialogFromTemplate(UINT templateId, wxWindow* owner);
