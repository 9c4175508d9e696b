// Scroll bars a user can see without looking for them. GTK draws overlay
// scroll bars by default: thin, over the content, and only while the pointer
// moves over the area, so a user who does not know to look never learns
// that more is there.
#pragma once

#include <functional>

class wxWindow;

// Gives the window's scrolled area (if it is one) classic scroll bars that
// take their own room and always show.
void UseClassicScrollBars(wxWindow* window);

// Runs onChange whenever the window's scrolled area shows another part of
// what it scrolls vertically: by its scroll bar, the wheel, the keyboard or
// the program. Nothing happens when the window is no scrolled area.
void OnScrollPositionChange(wxWindow* window, std::function<void()> onChange);
