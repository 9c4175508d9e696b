/*
 * Turns off line wrapping on a static text's GTK label.
 */
#include "platform/gtk/OneLineLabel.h"

#include <gtk/gtk.h>
#include <wx/stattext.h>

void KeepOnOneLine(wxStaticText* label) {
    if (label && label->GetHandle()) gtk_label_set_line_wrap(GTK_LABEL(label->GetHandle()), FALSE);
}
