/*
 * Builds the tray's icon bundles, with one image for each size in kTrayIconSizes. The plain form
 * is the application icon with a coloured disc in its corner when the mark has a colour. The
 * attention form fills the square with that disc and lays the marked icon, shrunk, over it. The
 * work is done on wxImage pixels with alpha, and the result becomes a wxIcon last.
 */
#include "app/TrayIconImage.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace {

using Colour = TrayMarkColour;

// Returns exactly size by size pixels with an alpha channel, which the drawing steps below rely
// on; without a usable icon the image is fully transparent.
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

// A disc with a one-pixel dark ring whose bounding square ends at the
// image's bottom-right corner. Pixel by pixel rather than with a drawing
// context: no smoothing, so every pixel inside has exactly the colour.
void DrawDisc(wxImage& image, int diameter, const Colour& colour) {
    const int size = image.GetWidth();
    const double radius = diameter / 2.0;
    const double centre = size - radius;
    for (int y = size - diameter; y < size; ++y) {
        for (int x = size - diameter; x < size; ++x) {
            // Measured from the pixel's centre, hence the half. At size 16 and diameter 9 the
            // radius is 4.5 and the centre 11.5: in row 11, pixel 11 is at distance 0 and gets the
            // colour, while pixel 15 is at 4, beyond 3.5, and belongs to the ring.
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

// Null means that no disc is drawn; both callers test for it.
const Colour* MarkColour(CardsMark mark) {
    if (mark == CardsMark::Overdue) return &kTrayOverdueMark;
    if (mark == CardsMark::Due) return &kTrayDueMark;
    return nullptr;
}

// picture laid over image at (left, top), its alpha blending it in.
void Overlay(wxImage& image, const wxImage& picture, int left, int top) {
    // Nothing is clipped: the picture must have alpha and lie wholly inside image.
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int alpha = picture.GetAlpha(x, y);
            const auto mix = [alpha](int over, int under) {
                return static_cast<unsigned char>((over * alpha + under * (255 - alpha)) / 255);
            };
            const int tx = left + x, ty = top + y;
            image.SetRGB(tx, ty, mix(picture.GetRed(x, y), image.GetRed(tx, ty)),
                         mix(picture.GetGreen(x, y), image.GetGreen(tx, ty)),
                         mix(picture.GetBlue(x, y), image.GetBlue(tx, ty)));
            // An opaque pixel beneath stays opaque; over a transparent one the result takes the
            // picture's alpha.
            image.SetAlpha(tx, ty, mix(255, image.GetAlpha(tx, ty)));
        }
    }
}

wxIcon IconOf(const wxImage& image) {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

wxImage MarkedImage(const wxIconBundle& applicationIcon, CardsMark mark, int size) {
    wxImage image = ImageAt(applicationIcon, size);
    if (const Colour* colour = MarkColour(mark)) DrawDisc(image, TrayMarkDiameter(size), *colour);
    return image;
}

}  // namespace

// Just over half the icon: 16 gives 9.
int TrayMarkDiameter(int iconSize) {
    return iconSize / 2 + 1;
}

// About a sixth of the icon, rounded by whole-number division: 16 gives 3, 32 gives 6.
int TrayAttentionInset(int iconSize) {
    return (iconSize + 4) / 6;
}

wxIconBundle TrayIconImage(const wxIconBundle& applicationIcon, CardsMark mark) {
    wxIconBundle bundle;
    for (int size : kTrayIconSizes)
        bundle.AddIcon(IconOf(MarkedImage(applicationIcon, mark, size)));
    return bundle;
}

wxIconBundle TrayAttentionImage(const wxIconBundle& applicationIcon, CardsMark mark) {
    const Colour* colour = MarkColour(mark);
    if (!colour) return TrayIconImage(applicationIcon, mark);
    wxIconBundle bundle;
    for (int size : kTrayIconSizes) {
        wxImage image(size, size);
        // The new alpha channel starts opaque, so it is cleared to leave the corners outside the
        // disc transparent.
        image.InitAlpha();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.SetAlpha(x, y, 0);
        DrawDisc(image, size, *colour);
        const int inset = TrayAttentionInset(size);
        const int inner = size - 2 * inset;
        // Marked at full size before shrinking, so the small disc keeps its proportion; at 16 the
        // picture shrinks to 10, leaving 3 pixels on each side.
        wxImage marked = MarkedImage(applicationIcon, mark, size);
        marked.Rescale(inner, inner, wxIMAGE_QUALITY_HIGH);
        if (!marked.HasAlpha()) marked.InitAlpha();
        Overlay(image, marked, inset, inset);
        bundle.AddIcon(IconOf(image));
    }
    return bundle;
}
