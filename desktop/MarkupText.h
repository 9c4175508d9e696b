// Text for places that read it as Pango or HTML markup (a tray item's
// tooltip): the three characters markup gives a meaning are escaped, so a
// card named "Store & more" shows as written instead of emptying the tip.
#pragma once

#include <string>
#include <string_view>

std::string EscapeMarkup(std::string_view text);
