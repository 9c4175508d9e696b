// The application icon (resource 128): a calendar page with a credit card in
// front of it, at 16, 32, 48, 64 and 128 pixels.
#pragma once

#include <wx/iconbndl.h>

wxIconBundle LoadApplicationIcon();
