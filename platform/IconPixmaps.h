// An icon as the desktop services carry it: ARGB pixmaps at given sizes.
#pragma once

#include <wx/iconbndl.h>

#include <initializer_list>
#include <vector>

#include "desktop/ArgbPixmap.h"

// The icon scaled to each size (the nearest larger image of the bundle, else
// the largest); a size the bundle cannot give is left out.
std::vector<ArgbPixmap> IconPixmaps(const wxIconBundle& icon, std::initializer_list<int> sizes);
