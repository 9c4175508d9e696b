/*
 * Gives the run's shared settings their storage and starting values.
 */
#include "settings/RunSettings.h"

int32_t g_runType = DEFAULT_RUNTYPE;
bool g_stayOpen = false;
std::string g_helpPath;
