// Values shared by the whole program: run types and the three
// process-wide settings of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Check at start, then end unless a card needs attention.
inline constexpr int32_t RUNTYPE_ONCE = 1;
// Stay resident with a tray icon and check every day at 02:00.
inline constexpr int32_t RUNTYPE_DAILY = 2;
// Run type used when the settings hold none.
inline constexpr int32_t DEFAULT_RUNTYPE = RUNTYPE_DAILY;

// The help path holds at most this many bytes, the terminating zero included.
inline constexpr size_t HELP_PATH_SIZE = 520;
inline constexpr char HELP_FILE_NAME[] = "Duedatekeeper.chm";

// The stored run type; any value other than the two above is kept as it is.
extern int32_t g_runType;
// Set by the command-line word "stayopen": stay open in RUNTYPE_ONCE.
extern bool g_stayOpen;
// Full path of the help file beside the program; empty when none could be built.
extern std::string g_helpPath;
