/*
 * Gives a top-level window the normal type hint; window must not be null.
 */
#include "platform/gtk/MinimisableWindow.h"

#include <gtk/gtk.h>

void MarkAsNormalWindow(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    gtk_window_set_type_hint(GTK_WINDOW(widget), GDK_WINDOW_TYPE_HINT_NORMAL);
}
