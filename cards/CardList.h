// The cards in display order. The main window's grid and the list editor's
// working list share them: a record lives while either holds it.
#pragma once

#include <memory>
#include <vector>

class CCardInfo;

using CardList = std::vector<std::shared_ptr<CCardInfo>>;
