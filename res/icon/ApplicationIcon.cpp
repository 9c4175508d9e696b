/*
 * Decodes the embedded PNG images from memory into one icon bundle, leaving out those that fail to
 * decode, so the bundle may hold fewer sizes or none.
 */
#include "res/icon/ApplicationIcon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "res/icon/ApplicationIconImages.h"

wxIconBundle LoadApplicationIcon() {
    // wxImage cannot decode PNG without this handler, and it takes ownership of the one added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle bundle;
    for (std::size_t i = 0; i < kApplicationIconImageCount; ++i) {
        const ApplicationIconImage& image = kApplicationIconImages[i];
        wxMemoryInputStream stream(image.png, image.length);
        wxImage picture(stream, wxBITMAP_TYPE_PNG);
        if (!picture.IsOk()) continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(picture));
        bundle.AddIcon(icon);
    }
    return bundle;
}
