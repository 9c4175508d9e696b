// How a write of settings ended: every value saved, or why not. The one
// answer the store, the cache's flush and the recovery file give.
#pragma once

#include "system/Result.h"

using IniWriteResult = Result;
