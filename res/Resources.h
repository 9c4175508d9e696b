// The program's resources: dialog templates (res/DialogTemplates.cpp), the
// string table and the application icon, by their resource IDs. The lookups
// are declared by the window layer, which calls them.
#pragma once

#include "platform/DialogTemplate.h"
#include "platform/ResourceLookup.h"
#include "res/ResourceIds.h"
