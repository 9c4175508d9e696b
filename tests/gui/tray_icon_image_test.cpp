// The tray icon's picture for each state of the cards, pixel by pixel at every
// tray size: plain when all are paid, a yellow dot for a due card, a red one
// for an overdue card, and the application icon untouched outside the dot.
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <string>
#include <utility>

#include "app/TrayIconImage.h"
#include "res/Resources.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

wxImage ImageOf(const wxIconBundle& bundle, int size) {
    const wxIcon icon = bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
    if (!icon.IsOk()) return wxImage();
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    return image;
}

struct Pixel {
    int red, green, blue, alpha;
    bool operator==(const Pixel&) const = default;
};

Pixel PixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), image.GetAlpha(x, y)};
}

std::string Describe(const Pixel& pixel) {
    return std::to_string(pixel.red) + "," + std::to_string(pixel.green) + "," +
           std::to_string(pixel.blue) + " alpha " + std::to_string(pixel.alpha);
}

struct MarkCase {
    const char* label;
    CardsMark mark;
    Pixel dot;
};

const MarkCase kMarkCases[] = {
    {"due: yellow", CardsMark::Due, {255, 255, 0, 255}},
    {"overdue: red", CardsMark::Overdue, {255, 0, 0, 255}},
};

}  // namespace

TEST(TrayIconImage, PlainIconIsTheApplicationIconAtEveryTraySize) {
    const wxIconBundle application = LoadIconResource(IDR_MAINFRAME);
    const wxIconBundle plain = TrayIconImage(application, CardsMark::None);
    for (int size : kTrayIconSizes) {
        SCOPED_TRACE(size);
        const wxImage image = ImageOf(plain, size);
        ASSERT_TRUE(image.IsOk()) << "no icon of " << size << " pixels";
        ASSERT_EQ(image.GetWidth(), size);
        ASSERT_EQ(image.GetHeight(), size);
        // Where the application has a picture of this very size, it is used
        // as it is.
        const wxImage original = ImageOf(application, size);
        if (!original.IsOk()) continue;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(PixelAt(image, x, y), PixelAt(original, x, y)) << x << "," << y;
    }
}

TEST(TrayIconImage, MarkIsADotInTheBottomRightCornerOverThePlainIcon) {
    const wxIconBundle application = LoadIconResource(IDR_MAINFRAME);
    const wxIconBundle plain = TrayIconImage(application, CardsMark::None);
    for (const MarkCase& row : kMarkCases) {
        SCOPED_TRACE(row.label);
        const wxIconBundle marked = TrayIconImage(application, row.mark);
        for (int size : kTrayIconSizes) {
            SCOPED_TRACE(size);
            const wxImage before = ImageOf(plain, size);
            const wxImage after = ImageOf(marked, size);
            ASSERT_TRUE(after.IsOk());
            ASSERT_EQ(after.GetWidth(), size);
            const int diameter = TrayMarkDiameter(size);
            // Large enough to see at 16 pixels, small enough to leave the
            // picture recognisable.
            EXPECT_GE(diameter, 8);
            EXPECT_LE(diameter, size * 2 / 3);
            const int centre = size - diameter / 2 - 1;
            EXPECT_EQ(PixelAt(after, centre, centre), row.dot)
                << Describe(PixelAt(after, centre, centre));
            // A dark ring around the dot, so that it reads on a yellow or red
            // panel too: the leftmost pixel of the dot's middle row.
            const Pixel ring = PixelAt(after, size - diameter, centre);
            EXPECT_LT(ring.red + ring.green + ring.blue, 200) << Describe(ring);
            EXPECT_EQ(ring.alpha, 255);
            // Outside the dot's square nothing changes.
            int changedInside = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const bool inSquare = x >= size - diameter && y >= size - diameter;
                    if (!inSquare) {
                        ASSERT_EQ(PixelAt(after, x, y), PixelAt(before, x, y)) << x << "," << y;
                    } else if (!(PixelAt(after, x, y) == PixelAt(before, x, y))) {
                        ++changedInside;
                    }
                }
            }
            // A round dot covers most of its square (pi / 4 of it).
            EXPECT_GT(changedInside, diameter * diameter / 2);
        }
    }
}

TEST(TrayIconImage, DueAndOverdueIconsDifferOnlyInTheDotColour) {
    const wxIconBundle application = LoadIconResource(IDR_MAINFRAME);
    const wxImage due = ImageOf(TrayIconImage(application, CardsMark::Due), 22);
    const wxImage overdue = ImageOf(TrayIconImage(application, CardsMark::Overdue), 22);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            const Pixel a = PixelAt(due, x, y);
            const Pixel b = PixelAt(overdue, x, y);
            if (a == Pixel{255, 255, 0, 255}) {
                EXPECT_EQ(b, (Pixel{255, 0, 0, 255})) << x << "," << y;
            } else {
                EXPECT_EQ(a, b) << x << "," << y;
            }
        }
    }
}

// The attention picture must differ from the normal one at a glance: most of
// the square is the mark's colour (the normal icon keeps it to the corner
// dot), and the icon still sits on it, whole, in the middle.
TEST(TrayIconImage, AttentionPictureIsTheIconOnADiscOfTheMarksColour) {
    const wxIconBundle application = LoadIconResource(IDR_MAINFRAME);
    for (const MarkCase& row : kMarkCases) {
        SCOPED_TRACE(row.label);
        const wxIconBundle normal = TrayIconImage(application, row.mark);
        const wxIconBundle attention = TrayAttentionImage(application, row.mark);
        for (int size : kTrayIconSizes) {
            SCOPED_TRACE(size);
            const wxImage before = ImageOf(normal, size);
            const wxImage after = ImageOf(attention, size);
            ASSERT_TRUE(after.IsOk());
            ASSERT_EQ(after.GetWidth(), size);
            const auto countMarkColour = [&row, size](const wxImage& image) {
                int count = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) count += PixelAt(image, x, y) == row.dot;
                return count;
            };
            // The disc shows all round the icon, just inside its ring: the
            // middle of each edge (the normal icon has no colour at the
            // left and top ones).
            const int inset = TrayAttentionInset(size);
            EXPECT_GE(inset, 3);
            for (const auto& [x, y] :
                 {std::pair{1, size / 2}, std::pair{size / 2, 1}, std::pair{size - 2, size / 2},
                  std::pair{size / 2, size - 2}}) {
                EXPECT_EQ(PixelAt(after, x, y), row.dot)
                    << x << "," << y << " " << Describe(PixelAt(after, x, y));
            }
            EXPECT_FALSE(PixelAt(before, 1, size / 2) == row.dot);
            EXPECT_FALSE(PixelAt(before, size / 2, 1) == row.dot);
            // The corners outside the disc stay clear.
            EXPECT_EQ(PixelAt(after, 0, 0).alpha, 0);
            // More of the mark's colour than the dot alone has.
            EXPECT_GT(countMarkColour(after), countMarkColour(before) + size);
            // The icon itself is on it: the picture's middle pixel is the
            // normal icon's middle pixel, not the disc.
            EXPECT_FALSE(PixelAt(after, size / 2, size / 2) == row.dot);
        }
    }
}

TEST(TrayIconImage, AttentionPictureWithoutAMarkIsTheNormalIcon) {
    const wxIconBundle application = LoadIconResource(IDR_MAINFRAME);
    const wxImage normal = ImageOf(TrayIconImage(application, CardsMark::None), 24);
    const wxImage attention = ImageOf(TrayAttentionImage(application, CardsMark::None), 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(PixelAt(attention, x, y), PixelAt(normal, x, y)) << x << "," << y;
}
