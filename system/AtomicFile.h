// A file replaced in one step: a reader sees the old file or the new one,
// never half of one, and after a crash or a power cut the file is one of the
// two. The new text goes to a temp file beside the file (AtomicTempPath),
// written whole, fsync'ed and renamed over the file; the folder is fsync'ed
// for the rename itself to reach the disk.
#pragma once

#include <sys/types.h>

#include <string>

#include "system/Result.h"

// The one temp file a replacement of path writes. Only one writer at a time
// may replace a file (the caller's lock, or a private folder of one
// program): a temp file left by a killed writer is removed by the next.
std::string AtomicTempPath(const std::string& path);

// Replaces the file at path with text, the new file with mode. On failure
// the temp file is gone and the old file is intact (the folder's fsync
// alone may fail after the rename: the new file is then in place).
Result ReplaceFileAtomically(const std::string& path, const std::string& text, mode_t mode);
