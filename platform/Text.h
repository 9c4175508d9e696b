// Texts cross between the program (std::string holding UTF-8) and the window
// system (wxString) here and nowhere else.
#pragma once

#include <wx/string.h>

#include <string>

// The text as the window system shows it, decoded as ShownText decodes it:
// bytes that are not valid UTF-8 (a settings file edited by hand in an 8-bit
// code page) are read as Windows-1252 one by one, so no text is ever lost or
// shown empty because of them.
wxString ToWx(const std::string& text);
// The window system's text as UTF-8.
std::string FromWx(const wxString& text);
