/*
 * Puts a Win32-style window interface over a wxWidgets window that a CWnd holds and may own.
 * Attach takes a window in, Detach gives it away, and DestroyWindow ends it; the calls in between
 * act on the attached window and do nothing, or return false or an empty value, while there is
 * none. Titles, edit values and labels need different wxWidgets calls, so several methods first
 * find out by dynamic_cast what they hold. Timers belong to the CWnd rather than to its window,
 * and messages go through its message map.
 */
#include "platform/Wnd.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <climits>

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gtk/Accessible.h"
#include "platform/gtk/FocusReturn.h"
#include "platform/gtk/PresentWindow.h"
#include "platform/gtk/PutAway.h"

bool CMenu::AppendMenu(UINT flags, UINT id, const std::string& text) {
    m_items.push_back({flags, id, text});
    return true;
}

// False for an empty menu and for one of separators alone. An item added with MF_STRING (0) lacks
// the MF_SEPARATOR bit and so counts as a command.
bool CMenu::HasCommands() const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const Item& item) { return !(item.flags & MF_SEPARATOR); });
}

CRect GetDesktopWindowRect() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    // Right and bottom lie just past the last pixel: a 1920 by 1080 screen at 0,0 gives
    // 0,0,1920,1080.
    return {screen.x, screen.y, screen.x + screen.width, screen.y + screen.height};
}

CWnd::CWnd() = default;

// Timers stop here as well because DestroyWindow returns early without a window, and their
// handlers hold this pointer. In a destructor the virtual OnDestroy reaches CWnd's empty one, so a
// derived class that needs its own must call DestroyWindow before.
CWnd::~CWnd() {
    StopAllTimers();
    DestroyWindow();
}

void CWnd::Attach(wxWindow* window, bool owned) {
    DestroyWindow();
    m_window = window;
    m_ownsWindow = owned;
}

// The caller takes over the window. OnDestroy is not called and the timers run on.
wxWindow* CWnd::Detach() {
    wxWindow* window = m_window.get();
    m_window = nullptr;
    m_ownsWindow = false;
    return window;
}

void CWnd::DestroyWindow() {
    // Ownership is read before Detach clears it. Detaching first means that a nested call, from
    // OnDestroy or from the deletion, finds no window and returns, so nothing is deleted twice.
    // OnDestroy therefore runs when the window can no longer be reached through this object.
    const bool owned = m_ownsWindow;
    wxWindow* window = Detach();
    if (!window) return;
    StopAllTimers();
    OnDestroy();
    if (owned) delete window;
}

void CWnd::SetToolTip(const std::string& text) {
    if (!IsWindow()) return;
    if (text.empty()) {
        GetWx()->UnsetToolTip();
    } else {
        GetWx()->SetToolTip(ToWx(text));
    }
}

// An edit gets ChangeValue because, unlike SetValue, it sends no text event: handlers do not take
// the program's own change for typing.
void CWnd::SetWindowText(const std::string& text) {
    if (!IsWindow()) return;
    if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(GetWx())) {
        topLevel->SetTitle(ToWx(text));
    } else if (auto* edit = dynamic_cast<wxTextEntry*>(GetWx())) {
        // An edit's text is its value; its label is something else.
        edit->ChangeValue(ToWx(text));
    } else {
        GetWx()->SetLabel(ToWx(text));
        // A picture shows no text of its own: its text is what a screen
        // reader reads for it, as on Windows.
        if (dynamic_cast<wxStaticBitmapBase*>(GetWx())) ::SetAccessibleName(GetWx(), ToWx(text));
    }
}

void CWnd::SetAccessibleName(const std::string& name) {
    if (IsWindow()) ::SetAccessibleName(GetWx(), ToWx(name));
}

void CWnd::SetAccessibleDescription(const std::string& description) {
    if (IsWindow()) ::SetAccessibleDescription(GetWx(), ToWx(description));
}

std::string CWnd::GetWindowText() const {
    if (!IsWindow()) return {};
    if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(GetWx())) {
        return FromWx(topLevel->GetTitle());
    }
    if (auto* edit = dynamic_cast<wxTextEntry*>(GetWx())) return FromWx(edit->GetValue());
    // The label comes back as it was set, mnemonic mark included: "&Save" stays "&Save".
    return FromWx(GetWx()->GetLabel());
}

void CWnd::EnableWindow(bool enable) {
    if (IsWindow()) GetWx()->Enable(enable);
}

void CWnd::SetFocus() {
    if (IsWindow()) GetWx()->SetFocus();
}

void CWnd::SetFont(const CFont* font, bool redraw) {
    if (!IsWindow()) return;
    // A null or invalid font puts the window back to its default font.
    GetWx()->SetFont(font && font->IsOk() ? font->GetWx() : wxNullFont);
    if (redraw) GetWx()->Refresh();
}

CFont* CWnd::GetFont() {
    // The result points to a member that the next GetFont on this object overwrites; it is never
    // null.
    m_font = IsWindow() ? CFont(GetWx()->GetFont()) : CFont();
    return &m_font;
}

namespace {

// Shows or hides a top-level window. A modal dialog stays modal while hidden.
void ShowTopLevel(wxTopLevelWindow* window, bool show) {
    if (show) {
        // GTK focuses the first control of a window shown with nothing
        // focused; the window shows with the focus it had, maybe none.
        if (!window->IsShown()) FocusAgain(window);
        window->Show(true);
    } else {
        window->Hide();
    }
}

}  // namespace

// Returns whether the window was visible before, not whether the command worked: showing a hidden
// window gives false.
bool CWnd::ShowWindow(int command) {
    if (!IsWindow()) return false;
    wxWindow* window = GetWx();
    const bool wasVisible = window->IsShown();
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window);
    if (!topLevel) {
        // A control has no minimized state, so every command but SW_HIDE shows it, SW_MINIMIZE
        // included.
        window->Show(command != SW_HIDE);
        return wasVisible;
    }
    switch (command) {
        case SW_HIDE:
            StopAskingToBeActive(topLevel);
            ShowTopLevel(topLevel, false);
            // Shown again later, it comes back restored rather than as an icon.
            if (topLevel->IsIconized()) topLevel->Iconize(false);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            StopAskingToBeActive(topLevel);
            // Iconized before it is shown, so that a hidden window comes up already minimized.
            topLevel->Iconize(true);
            ShowTopLevel(topLevel, true);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            ShowTopLevel(topLevel, true);
            if (topLevel->IsIconized()) topLevel->Iconize(false);
            topLevel->Raise();
            break;
        default:  // SW_SHOW
            // A minimized window stays minimized here: only SW_SHOWNORMAL and SW_RESTORE undo that
            // and raise it.
            ShowTopLevel(topLevel, true);
            break;
    }
    return wasVisible;
}

bool CWnd::IsWindowVisible() const {
    return IsWindow() && GetWx()->IsShown();
}

bool CWnd::IsIconic() const {
    // The cast of a null pointer gives null, so a missing window and a control both answer false.
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(GetWx());
    return topLevel && topLevel->IsIconized();
}

void CWnd::SetForegroundWindow(const std::string& startupId) {
    if (!IsWindow()) return;
    // wxWidgets would hand a window's first control the focus; the window
    // keeps the one it had, which may be none (Enter is then command 1).
    if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(GetWx())) {
        PresentAsAsked(topLevel, startupId);
        FocusAgain(GetWx());
    } else {
        GetWx()->Raise();
        GetWx()->SetFocus();
    }
}

bool CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    if (!IsWindow() || !placement) return false;
    // For a top-level window this is in screen pixels, for a control relative to its parent. The
    // position means something only where WindowPositionKnown() is true.
    const wxRect rect = GetWx()->GetRect();
    placement->rcNormalPosition = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    placement->showCmd = IsIconic() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    return true;
}

// A failure is not reported: without a window the caller gets the default placement, with
// SW_SHOWNORMAL.
WINDOWPLACEMENT PlacementOf(const CWnd& window) {
    WINDOWPLACEMENT placement;
    window.GetWindowPlacement(&placement);
    return placement;
}

bool CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    if (!IsWindow() || !placement) return false;
    const CRect& rect = placement->rcNormalPosition;
    // Without the flag wxWidgets takes -1 as "not given"; a window whose left edge is at -1,
    // partly on a screen to the left, would lose its place. showCmd is not applied; that takes a
    // ShowWindow call.
    GetWx()->SetSize(rect.left, rect.top, rect.Width(), rect.Height(), wxSIZE_ALLOW_MINUS_ONE);
    return true;
}

// Only its address counts: SetWindowPos compares insertAfter with it.
const CWnd CWnd::wndTop;

bool CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!IsWindow()) return false;
    wxWindow* window = GetWx();
    if (!(flags & SWP_NOMOVE)) window->Move(x, y);
    if (!(flags & SWP_NOSIZE)) window->SetSize(cx, cy);
    // The order changed below is the tab order among siblings, so a window without a parent is
    // done here.
    if (flags & SWP_NOZORDER || !insertAfter || !window->GetParent()) return true;
    if (insertAfter == &wndTop) {
        // The list holds at least this window, so GetFirst() is not null.
        wxWindow* first = window->GetParent()->GetChildren().GetFirst()->GetData();
        if (first != window) window->MoveBeforeInTabOrder(first);
    } else if (wxWindow* sibling = insertAfter->GetWx();
               sibling && sibling != window && sibling->GetParent() == window->GetParent()) {
        window->MoveAfterInTabOrder(sibling);
    }
    // Also reached when insertAfter has no window or another parent; the order then stays as it
    // was.
    return true;
}

void CWnd::GetClientRect(CRect* rect) const {
    if (!rect) return;
    *rect = {};
    if (!IsWindow()) return;
    const wxSize size = GetWx()->GetClientSize();
    *rect = {0, 0, size.x, size.y};
}

// The bundle carries the sizes together, so big makes no difference. Controls ignore the call.
void CWnd::SetIcon(const wxIconBundle& icon, bool /*big*/) {
    if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(GetWx())) topLevel->SetIcons(icon);
}

int CWnd::MessageBox(const std::string& text, const char* caption, UINT type) {
    return ShowMessageBox(this, text, caption, type);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) {
    // One timer per ID: a second call with the same ID finds it and restarts it with the new
    // interval. The handler is bound only at creation, so OnTimer runs once per tick.
    std::unique_ptr<wxTimer>& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<wxTimer>();
        timer->Bind(wxEVT_TIMER, [this, id](wxTimerEvent&) { OnTimer(id); });
    }
    // wxTimer takes an int and reads -1 as "the interval used before". Unclamped, 0xFFFFFFFF would
    // become that -1; here it becomes INT_MAX, and 0 becomes 1.
    const int interval = static_cast<int>(std::clamp<UINT>(elapse, 1, INT_MAX));
    timer->Start(interval, wxTIMER_CONTINUOUS);
    return id;
}

bool CWnd::KillTimer(UINT_PTR id) {
    // The timer objects stay: one may be the timer whose event is running now.
    bool wasArmed = false;
    if (auto found = m_timers.find(id); found != m_timers.end() && found->second->IsRunning()) {
        found->second->Stop();
        wasArmed = true;
    }
    return wasArmed;
}

bool CWnd::IsTimerArmed(UINT_PTR id) const {
    auto found = m_timers.find(id);
    return found != m_timers.end() && found->second->IsRunning();
}

// 0 means that the timer is not running; a running one has at least 1, which is also what SetTimer
// with 0 reports.
UINT CWnd::GetTimerInterval(UINT_PTR id) const {
    if (auto found = m_timers.find(id); found != m_timers.end() && found->second->IsRunning())
        return static_cast<UINT>(found->second->GetInterval());
    return 0;
}

void CWnd::StopAllTimers() {
    for (auto& [id, timer] : m_timers) timer->Stop();
}

void CWnd::OnTimer(UINT_PTR /*id*/) {}

void CWnd::OnDestroy() {}

void CWnd::OnSysCommand(UINT /*id*/) {}

CMenu* CWnd::GetSystemMenu(bool /*revert*/) {
    // revert is ignored: entries appended earlier stay in the menu.
    return &m_systemMenu;
}

// Works without an attached window, as the map belongs to this object.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_messageMap.Send(message, wParam, lParam);
}

bool CWnd::HasCommandEntry(UINT id) const {
    return m_messageMap.HasCommandEntry(id);
}

void CWnd::BindMessageMap() {
    // Attach does not do this, so call it once the window is attached.
    m_messageMap.BindTo(GetWx());
}
