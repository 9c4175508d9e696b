// A label of one line, as a simple static text is on Windows.
#pragma once

class wxStaticText;

// Keeps label's text on one line: GTK then measures it once for every width
// rather than asking for its height at each width a layout tries.
void KeepOnOneLine(wxStaticText* label);
