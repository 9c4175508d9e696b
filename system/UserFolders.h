// The user's folders for files of a running program: the runtime folder
// ($XDG_RUNTIME_DIR: the session's files, emptied at log-out) and the state
// folder (${XDG_STATE_HOME:-~/.local/state}: what outlasts the session). A
// program keeps its files in a folder of its own inside one of them, under
// one rule for both: the base is an absolute path (a relative value is
// ignored, as the base directory rules say, and no other folder stands in
// for a missing one), and the program's folder is a real folder of this
// user's that only this user may use. Anything else could be another user's
// plant: nothing is read from it or written into it.
#pragma once

#include <string>

enum class UserFolder {
    Runtime,
    State,
};

// The base folder; empty when it is not set to an absolute path (for the
// state folder, neither XDG_STATE_HOME nor the home folder is).
std::string UserFolderBase(UserFolder which);

enum class FolderUse {
    Existing,  // only a folder that is there now
    Made,      // made with mode 0700 when missing (the state folder's
               // missing parents too; the runtime folder is never made)
};

// base/name when it follows the rule; empty otherwise, or when it is missing
// and use is Existing.
std::string ProgramFolder(UserFolder which, const std::string& name, FolderUse use);

// parent/name when it is a folder of this user's that only this user may use
// (made with mode 0700 when missing and use is Made; parent itself is never
// made); empty otherwise. The rule ProgramFolder applies.
std::string PrivateSubfolder(const std::string& parent, const std::string& name, FolderUse use);
