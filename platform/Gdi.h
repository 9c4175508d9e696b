// Drawing objects: fonts, solid brushes, 32-bit bitmaps and a memory drawing
// context to render into them.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>

#include <memory>
#include <string>

#include "platform/WinTypes.h"

class wxMemoryDC;

class CFont {
public:
    CFont() = default;
    explicit CFont(const wxFont& font) : m_font(font) {}

    bool IsOk() const { return m_font.IsOk(); }
    const wxFont& GetWx() const { return m_font; }

private:
    wxFont m_font;
};

// The height of a line of text in font (null: the system font), in pixels.
// Measured off the screen: asking a window that is not shown yet for it
// makes GTK lay that window out early, and it may then keep a wrong size.
int LineHeightOf(const CFont* font);

class CBrush {
public:
    bool CreateSolidBrush(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    bool IsOk() const { return m_brush.IsOk(); }
    const wxBrush& GetWx() const { return m_brush; }

private:
    wxBrush m_brush;
    COLORREF m_colour = 0;
};

class CBitmap {
public:
    // A bitmap of width x height pixels. Only 1 plane of 32 bits per pixel is
    // made; the contents are undefined until drawn. False when it could not
    // be made (the bitmap then stays empty).
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel);

    bool IsOk() const { return m_bitmap.IsOk(); }
    CSize GetSize() const;

    wxBitmap& GetWx() { return m_bitmap; }
    const wxBitmap& GetWx() const { return m_bitmap; }

private:
    wxBitmap m_bitmap;
};

// A memory drawing context. A bitmap selected into it receives the drawing;
// the text colour is black, the background mode opaque, and the font the
// context's own default.
class CDC {
public:
    CDC();
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes the memory context. The reference context is accepted for the
    // shape of the call; every memory context here matches the screen.
    bool CreateCompatibleDC(CDC* reference);
    // Releases the memory context (the selected bitmap is let go first).
    void DeleteDC();
    bool IsOk() const { return m_dc != nullptr; }

    // Selects bitmap (null: none) and returns the one selected before.
    CBitmap* SelectObject(CBitmap* bitmap);
    COLORREF SetBkColor(COLORREF colour);
    void FillSolidRect(const CRect& rect, COLORREF colour);
    // A one-pixel border along the inside of rect, corners included.
    void FrameRect(const CRect& rect, const CBrush* brush);
    // Draws text (up to its end) inside rect, clipped to it: with DT_CENTER
    // centred horizontally, with DT_VCENTER | DT_SINGLELINE centred
    // vertically, otherwise from the top left. Returns the text's height.
    int DrawText(const std::string& text, const CRect& rect, UINT format);

private:
    std::unique_ptr<wxMemoryDC> m_dc;
    CBitmap* m_selected = nullptr;
    COLORREF m_background = RGB(255, 255, 255);
};
