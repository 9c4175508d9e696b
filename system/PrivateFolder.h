// A folder only its user may use, for files that say what a running copy
// does (its lock, its last notice).
#pragma once

#include <string>

// parent/name, made with mode 0700 when missing; empty when it is not a
// folder (a link, a file) or not one of this user's that only this user may
// use.
std::string PrivateSubfolder(const std::string& parent, const std::string& name);
