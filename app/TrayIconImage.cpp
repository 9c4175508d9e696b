#include "app/TrayIconImage.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace {

using Colour = TrayMarkColour;

wxImage ImageAt(const wxIconBundle& bundle, int size) {
    const wxIcon icon = bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NEAREST_LARGER);
    wxImage image;
    if (icon.IsOk()) {
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        image = bitmap.ConvertToImage();
    }
    if (!image.IsOk()) {
        image.Create(size, size);
        image.InitAlpha();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.SetAlpha(x, y, 0);
    }
    if (image.GetWidth() != size || image.GetHeight() != size) {
        image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
    }
    if (!image.HasAlpha()) image.InitAlpha();
    return image;
}

// Pixel by pixel rather than with a drawing context: no smoothing, so every
// pixel of the dot has exactly the mark's colour.
void DrawMark(wxImage& image, const Colour& colour) {
    const int size = image.GetWidth();
    const int diameter = TrayMarkDiameter(size);
    const double radius = diameter / 2.0;
    const double centre = size - radius;
    for (int y = size - diameter; y < size; ++y) {
        for (int x = size - diameter; x < size; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double distance2 = dx * dx + dy * dy;
            if (distance2 > radius * radius) continue;
            const Colour& paint = distance2 > (radius - 1) * (radius - 1) ? kTrayMarkRing : colour;
            image.SetRGB(x, y, paint.red, paint.green, paint.blue);
            image.SetAlpha(x, y, 255);
        }
    }
}

}  // namespace

int TrayMarkDiameter(int iconSize) {
    return iconSize / 2 + 1;
}

wxIconBundle TrayIconImage(const wxIconBundle& applicationIcon, CardsMark mark) {
    wxIconBundle bundle;
    for (int size : kTrayIconSizes) {
        wxImage image = ImageAt(applicationIcon, size);
        if (mark == CardsMark::Overdue) DrawMark(image, kTrayOverdueMark);
        if (mark == CardsMark::Due) DrawMark(image, kTrayDueMark);
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}
