/*
 * Turns an icon bundle into square pixmaps of raw bytes, one per requested size, going through
 * wxIcon, wxBitmap and wxImage. Sizes that fail are skipped, so results can be fewer than requests
 * and must be matched by their size field, not by position.
 */
#include "platform/IconPixmaps.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

std::vector<ArgbPixmap> IconPixmaps(const wxIconBundle& bundle, std::initializer_list<int> sizes) {
    std::vector<ArgbPixmap> pixmaps;
    for (int size : sizes) {
        const wxIcon icon =
            bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NEAREST_LARGER);
        if (!icon.IsOk()) continue;
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        wxImage image = bitmap.ConvertToImage();
        if (!image.IsOk()) continue;
        if (image.GetWidth() != size || image.GetHeight() != size) {
            image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
        }
        // GetAlpha below needs an alpha channel; an image without one gets it here.
        if (!image.HasAlpha()) image.InitAlpha();
        ArgbPixmap pixmap;
        pixmap.size = size;
        pixmap.argb.reserve(static_cast<size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Four bytes per pixel, alpha first, row by row from the top.
                pixmap.argb.push_back(image.GetAlpha(x, y));
                pixmap.argb.push_back(image.GetRed(x, y));
                pixmap.argb.push_back(image.GetGreen(x, y));
                pixmap.argb.push_back(image.GetBlue(x, y));
            }
        }
        pixmaps.push_back(std::move(pixmap));
    }
    return pixmaps;
}
