// One running copy of the program per working folder. The first start in a
// folder holds an flock on a lock file named after the folder (its device and
// inode) in the user's runtime folder, and listens on a Unix socket beside
// it; a later start in the same folder finds the lock held, connects, and the
// running copy is told that someone started it again. The kernel drops the
// lock with the process, so a copy that died blocks nothing, and nothing is
// written in the working folder itself.
#pragma once

#include <functional>
#include <string>

// True: this process now is the folder's only copy, and from now on
// onAnotherStart runs on the user-interface thread (once the window system's
// loop runs) whenever the program is started again in the folder. False:
// another copy runs in the folder and has been told of this start (as far as
// it answered); this one should end. When the folder or the runtime folder
// cannot be used, the start goes ahead (true).
bool ClaimFolderForThisCopy(const std::string& folder, std::function<void()> onAnotherStart);
