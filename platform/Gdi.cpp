/*
 * Draws into 32-bit bitmaps in memory and measures text lines, all through wxWidgets. The calls
 * need an order: make the context, select a bitmap, then fill, frame or draw text; until both are
 * there, the drawing calls do nothing. The context keeps a plain pointer to the selected bitmap
 * and does not own it, so the bitmap must live until it is deselected or the context is deleted.
 * The background colour is kept apart from the context and outlasts both.
 */
#include "platform/Gdi.h"

#include <gdk/gdk.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/Text.h"

namespace {

wxColour ToColour(COLORREF colour) {
    return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The memory context's default font: a small bold sans face, which suits a
// badge 20 pixels high.
wxFont DefaultMemoryFont() {
    return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold());
}

}  // namespace

bool CBrush::CreateSolidBrush(COLORREF colour) {
    m_colour = colour;
    m_brush = wxBrush(ToColour(colour), wxBRUSHSTYLE_SOLID);
    return m_brush.IsOk();
}

namespace {

double ScreenScaleFactor() {
    GdkScreen* screen = gdk_screen_get_default();
    // With no display there is no default screen, and the scale falls back to 1.
    if (!screen) return 1.0;
    return std::max(1, gdk_window_get_scale_factor(gdk_screen_get_root_window(screen)));
}

}  // namespace

bool CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel) {
    // Dropped before the checks, so a refused size or format leaves the bitmap empty instead of
    // holding the earlier image.
    m_bitmap = wxBitmap();
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 32) return false;
    // Drawn at the screen's scale (GDK_SCALE), so that a HiDPI screen shows
    // the bitmap's text and frame crisp rather than stretched.
    return m_bitmap.CreateWithDIPSize(width, height, ScreenScaleFactor(), 32);
}

CSize CBitmap::GetSize() const {
    if (!m_bitmap.IsOk()) return {};
    return {m_bitmap.GetWidth(), m_bitmap.GetHeight()};
}

CDC::CDC() = default;

CDC::~CDC() {
    DeleteDC();
}

bool CDC::CreateCompatibleDC(CDC* /*reference*/) {
    DeleteDC();
    m_dc = std::make_unique<wxMemoryDC>();
    return true;
}

void CDC::DeleteDC() {
    if (!m_dc) return;
    // Must come before the reset: SelectObject returns early without a context, and m_selected
    // would keep pointing at the old bitmap.
    SelectObject(nullptr);
    m_dc.reset();
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = m_selected;
    if (!m_dc) return previous;
    // A bitmap that was not made successfully is treated like null: whatever was selected is let
    // go.
    if (bitmap && bitmap->IsOk()) {
        m_dc->SelectObject(bitmap->GetWx());
        m_selected = bitmap;
        // The context draws only with a bitmap selected; its state is set then.
        m_dc->SetFont(DefaultMemoryFont());
        m_dc->SetTextForeground(*wxBLACK);
        m_dc->SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        m_dc->SetTextBackground(ToColour(m_background));
    } else {
        m_dc->SelectObject(wxNullBitmap);
        m_selected = nullptr;
    }
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    const COLORREF previous = m_background;
    m_background = colour;
    // With no bitmap selected the colour is only stored; SelectObject applies it later.
    if (m_dc && m_selected) m_dc->SetTextBackground(ToColour(colour));
    return previous;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
    if (!m_dc || !m_selected || rect.Width() <= 0 || rect.Height() <= 0) return;
    // A visible pen would outline the rectangle in its own colour.
    m_dc->SetPen(*wxTRANSPARENT_PEN);
    m_dc->SetBrush(wxBrush(ToColour(colour)));
    m_dc->DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
}

void CDC::FrameRect(const CRect& rect, const CBrush* brush) {
    if (!brush || rect.Width() <= 0 || rect.Height() <= 0) return;
    // Four filled edges rather than an outline: a pen's joins would leave the
    // corners grey.
    const COLORREF colour = brush->GetColour();
    // Right and bottom are exclusive: in a rect from 0 to 20, the far edges fill 19 to 20.
    FillSolidRect({rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

int CDC::DrawText(const std::string& text, const CRect& rect, UINT format) {
    if (!m_dc || !m_selected) return 0;
    const wxString shown = ToWx(text);
    const wxSize extent = m_dc->GetTextExtent(shown);
    int x = rect.left;
    int y = rect.top;
    // Text 14 wide in a rect 20 wide starts 3 in; text 26 wide starts 3 before the left edge, and
    // the clipper cuts both ends.
    if (format & DT_CENTER) x = rect.left + (rect.Width() - extent.x) / 2;
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE)) {
        y = rect.top + (rect.Height() - extent.y) / 2;
    }
    wxDCClipper clip(*m_dc, wxRect(rect.left, rect.top, rect.Width(), rect.Height()));
    m_dc->DrawText(shown, x, y);
    return extent.y;
}

int LineHeightOf(const CFont* font) {
    wxScreenDC screen;
    screen.SetFont(font && font->IsOk() ? font->GetWx()
                                        : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    return screen.GetCharHeight();
}
