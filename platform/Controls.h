// The control classes. Each is either made at a pixel rectangle of its
// parent's client area with Create, and then owned (destroyed with the
// object), or bound to a control of a dialog template with DDX_Control.
#pragma once

#include <functional>
#include <string>

#include "platform/Gdi.h"
#include "platform/Wnd.h"

// A push button, a group box (BS_GROUPBOX) or a radio button
// (BS_AUTORADIOBUTTON), by its style.
class CButton : public CWnd {
public:
    // style: WS_CHILD | WS_VISIBLE with BS_PUSHBUTTON, BS_DEFPUSHBUTTON or
    // BS_GROUPBOX, optionally WS_TABSTOP. A button made here takes no part in
    // keyboard navigation unless WS_TABSTOP is given. BS_DEFPUSHBUTTON only
    // marks the look of the default button on Windows; the dialog's default
    // button stays the one of its template.
    bool Create(const std::string& text, UINT style, const CRect& rect, CWnd* parent, UINT id);

    // Radio buttons: BST_CHECKED or BST_UNCHECKED. Unchecking leaves every
    // radio button of the group unchecked.
    void SetCheck(int check);
    int GetCheck() const;
};

// A part of a dialog whose children stand in a taller area that scrolls
// vertically; they are placed in the area's own coordinates.
// Its vertical scroll bar always shows. A control in it that gets the focus
// is scrolled into view.
class CScrollArea : public CWnd {
public:
    // The area goes first; its scroll handler, which may reach objects
    // already gone, is not run any more.
    ~CScrollArea() override;
    bool Create(const CRect& rect, CWnd* parent, int areaHeight);
    // Runs after every change of what the area shows, however it scrolled.
    void SetScrollHandler(std::function<void()> onScrolled);
    // How far down the area's top edge shows, in pixels of the area.
    int GetScrollTop() const;

private:
    std::function<void()> m_onScrolled;
};

// The width a vertical scroll bar takes from what it scrolls (0 where scroll
// bars are drawn over the content).
int GetVerticalScrollBarWidth();

// A text label (SS_SIMPLE, SS_LEFT, SS_RIGHT) or a bitmap (SS_BITMAP).
class CStatic : public CWnd {
public:
    bool Create(const std::string& text, UINT style, const CRect& rect, CWnd* parent, UINT id);

    // STM_SETIMAGE: shows bitmap (null or empty: no image) without owning it.
    // The control takes the bitmap's size at its top-left corner.
    void SetBitmap(const CBitmap* bitmap);
    // What the control shows now (an empty wxBitmap for none).
    wxBitmap GetShownBitmap() const;
};

// A single-line edit; its text goes through CWnd::SetWindowText and
// GetWindowText.
class CEdit : public CWnd {
public:
    // EM_LIMITTEXT: the most characters (not bytes) the user can type or
    // paste; 0 lifts the limit. A longer text already shown is cut to it.
    void SetLimitText(UINT maxCharacters);
};

// A single-selection list box that keeps its entries in the order given.
class CListBox : public CWnd {
public:
    int AddString(const std::string& text);  // index of the new entry
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);  // entries left, or LB_ERR
    int GetCount() const;
    // The selected entry, or LB_ERR (-1) with none.
    int GetCurSel() const;
    // Selects index (-1: none) without sending a notification.
    int SetCurSel(int index);
    std::string GetText(int index) const;
};
