// CWnd: the program's handle on one window of the window system, with the
// operations the program uses on windows: texts, enabling, focus, fonts,
// showing and placement, timers, message boxes, the system menu and message
// maps.
#pragma once

#include <wx/iconbndl.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/BoundMessageMap.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/WinTypes.h"

// The stand-in for a window's system menu. GTK offers no system menu a program
// can extend, so its items appear in a context menu of the window (a right
// click or the menu key); choosing one calls CWnd::OnSysCommand with its ID.
class CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;
        UINT id = 0;
        std::string text;
    };

    // MF_STRING with id and text ("&" marks the mnemonic), or MF_SEPARATOR.
    bool AppendMenu(UINT flags, UINT id = 0, const std::string& text = {});
    const std::vector<Item>& GetItems() const { return m_items; }
    // True when the menu holds at least one item that is not a separator.
    bool HasCommands() const;

private:
    std::vector<Item> m_items;
};

// The desktop window's normal rectangle: the primary screen, in pixels.
CRect GetDesktopWindowRect();

class CWnd {
public:
    CWnd();
    // Destroys the window when this object owns it (it made it with Create).
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window, or null when there is none (not made yet, or destroyed).
    wxWindow* GetWx() const { return m_window.get(); }
    bool IsWindow() const { return m_window.get() != nullptr; }
    // Makes this object the handle of window; with owned, this object
    // destroys the window when it is destroyed itself.
    void Attach(wxWindow* window, bool owned);
    wxWindow* Detach();
    // Destroys the window now if this object owns it, else only lets it go.
    void DestroyWindow();

    // The caption of a top-level window, the text of a control.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    void EnableWindow(bool enable = true);
    void SetFocus();
    // The tip shown while the pointer rests on the window; empty: none.
    void SetToolTip(const std::string& text);
    // What a screen reader reads for the window: its name (in place of its
    // text) and its description. A new description is told to a reader
    // whose focus is on the window.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);

    // WM_SETFONT: font null (or empty) gives back the system font.
    void SetFont(const CFont* font, bool redraw = true);
    // The window's font; the object lives as long as this CWnd.
    CFont* GetFont();

    // SW_HIDE (also leaves the taskbar), SW_SHOW (in its present state),
    // SW_SHOWNORMAL / SW_RESTORE (restored and activated), SW_MINIMIZE.
    // Hiding a modal dialog does not end it. Returns whether it was visible.
    bool ShowWindow(int command);
    bool IsWindowVisible() const;
    bool IsIconic() const;
    // Raises the window and asks for the keyboard focus, as the answer to
    // the user's request; a top-level window with startupId when a second
    // start handed one over (see platform/gtk/PresentWindow.h).
    void SetForegroundWindow(const std::string& startupId = {});

    // The normal (restored) rectangle: a top-level window's frame in screen
    // pixels, also while hidden or minimised; a child's rectangle in its
    // parent's client coordinates.
    bool GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    bool SetWindowPlacement(const WINDOWPLACEMENT* placement);
    // Moves a child to x, y and sizes it to cx, cy (client pixels of its
    // parent), unless flags hold SWP_NOMOVE or SWP_NOSIZE, and, unless they
    // hold SWP_NOZORDER, puts it in the order of its siblings right after
    // insertAfter, or first with &wndTop. That order is the keyboard's:
    // Tab goes through the siblings in it.
    bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop;
    // The client area: 0, 0, width, height.
    void GetClientRect(CRect* rect) const;

    // The icon of a top-level window (both sizes come from the bundle).
    void SetIcon(const wxIconBundle& icon, bool big);

    // A message box owned by this window; see ShowMessageBox.
    int MessageBox(const std::string& text, const char* caption = nullptr, UINT type = MB_OK);

    // WM_TIMER: OnTimer(id) on the user-interface thread every elapse
    // milliseconds until KillTimer; setting an armed ID re-arms it. Every
    // timer stops when the window is destroyed.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    bool KillTimer(UINT_PTR id);
    bool IsTimerArmed(UINT_PTR id) const;
    // The interval an armed timer was set with, 0 when not armed.
    UINT GetTimerInterval(UINT_PTR id) const;
    virtual void OnTimer(UINT_PTR id);
    // WM_DESTROY: the window is going (its timers have stopped); not called
    // from the destructor.
    virtual void OnDestroy();

    // Commands of the system menu, and SC_MINIMIZE when the user minimises
    // the window.
    virtual void OnSysCommand(UINT id);
    // The system menu (see CMenu); revert is accepted for the shape of the call.
    CMenu* GetSystemMenu(bool revert);

    // Delivers a private message to its Message entry; 0 without one.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    template <class T>
    void SetMessageMap(T* self, std::span<const MessageMapEntry<T>> entries);
    template <class T, size_t N>
    void SetMessageMap(T* self, const MessageMapEntry<T> (&entries)[N]) {
        SetMessageMap(self, std::span<const MessageMapEntry<T>>(entries, N));
    }
    // Binds the commands and notifications of the message map to the window.
    void BindMessageMap();
    bool HasCommandEntry(UINT id) const;
    void StopAllTimers();

private:
    wxWeakRef<wxWindow> m_window;
    bool m_ownsWindow = false;
    CFont m_font;
    CMenu m_systemMenu;
    BoundMessageMap m_messageMap;
    std::map<UINT_PTR, std::unique_ptr<wxTimer>> m_timers;
};

// The window's placement as GetWindowPlacement fills it; an empty rectangle
// for a CWnd without a window.
WINDOWPLACEMENT PlacementOf(const CWnd& window);

template <class T>
void CWnd::SetMessageMap(T* self, std::span<const MessageMapEntry<T>> entries) {
    m_messageMap.Set(self, entries);
}
