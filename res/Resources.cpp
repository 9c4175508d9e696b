/*
 * Answers lookups by resource ID for strings and the icon, and supplies the desktop ID. Strings
 * are stored as English literals and translated at each lookup, not when the table is built. An
 * unknown ID is no error: it yields an empty string or an empty icon bundle.
 */
#include "res/Resources.h"

#include "res/icon/ApplicationIcon.h"
#include "system/Translation.h"

namespace {

// The string table in English, the catalogs' source texts.
const char* EnglishString(UINT id) {
    // The texts go out with %1, %2 and %3 still in them, for the caller to fill. A new string ID
    // needs a case here, or its lookup comes back empty.
    switch (id) {
        case IDS_ABOUTBOX:
            return TRANSLATABLE("&About Duedatekeeper...");
        case IDS_TRAY_OPEN:
            return TRANSLATABLE("Open Duedatekeeper");
        case IDS_TRAY_EXIT:
            return TRANSLATABLE("Exit");
        case IDS_RECOVERED_CHANGES:
            return TRANSLATABLE(
                "Changes from your last session could not be saved to %1.\n\n%2\n\nApply them "
                "now?");
        case IDS_RECOVERY_MOVED_ASIDE:
            return TRANSLATABLE(
                "The changes kept from your last session in\n%1\ncannot be read (%2), so "
                "none of them is applied.\n\nThe file was moved to\n%3");
        case IDS_RECOVERY_NOT_MOVED:
            return TRANSLATABLE(
                "The changes kept from your last session in\n%1\ncannot be read (%2), so "
                "none of them is applied.\n\nThe file could not be moved aside (%3).");
        case IDS_NO_COPY_GUARD:
            return TRANSLATABLE(
                "Duedatekeeper cannot make sure that no other copy of it writes the settings "
                "file\n%1\n(%2).\n\nIt does not start, so that no change can be lost.");
        case IDS_UNSAVEABLE_NOTICE:
            return TRANSLATABLE(
                "Your changes cannot be saved to %1 (%2). Put it right before you end the "
                "program.");
        case IDS_SETTINGS_NOT_WRITABLE:
            return TRANSLATABLE(
                "The settings file\n%1\ncannot be saved (%2).\n\nChanges will not be saved "
                "until this is put right.");
        default:
            return nullptr;
    }
}

}  // namespace

std::string LoadStringResource(UINT id) {
    // The English text is itself what Tr receives, so rewording one in the table calls for the
    // same change in the catalogs. Null is sorted out before Tr is called.
    const char* english = EnglishString(id);
    return english ? Tr(english) : std::string();
}

wxIconBundle LoadIconResource(UINT id) {
    return id == IDR_MAINFRAME ? LoadApplicationIcon() : wxIconBundle();
}

std::string LoadDesktopIdResource() {
    return "duedatekeeper";
}
