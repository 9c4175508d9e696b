// One running copy per settings folder: two copies on one settings file
// would give two new cards the same id and write over each other's changes.
#pragma once

// Called first thing at start-up (the settings folder is the working
// folder). False when a copy already runs in this folder: its window has been
// brought up, as a press on its tray icon does, and this start ends with
// nothing shown and nothing written.
bool BecomeTheOnlyCopyInThisFolder();
