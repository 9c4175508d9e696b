/*
 * Makes a group box's caption ellipsize at its end and align left, provided the box is a GtkFrame
 * with a GtkLabel as caption.
 */
#include "platform/gtk/FrameCaption.h"

#include <gtk/gtk.h>
#include <wx/statbox.h>

void EllipsizeCaptionAtEnd(wxStaticBox* box) {
    GtkWidget* frame = box ? box->GetHandle() : nullptr;
    if (!frame || !GTK_IS_FRAME(frame)) return;
    GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(frame));
    if (!label || !GTK_IS_LABEL(label)) return;
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
}
