// A GUI test that starts, and leaves, the program's state as at a fresh
// start: no settings file in the working folder and no notice or changes
// to recover kept for it,
// an empty settings cache, no
// posted quit, no command-line arguments, the first layout still to come.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/CDuedatekeeperDlg.h"
#include "platform/ModalLoop.h"
#include "platform/ResourceLookup.h"
#include "platform/WinApp.h"
#include "settings/IniFile.h"
#include "settings/RecoveryFile.h"
#include "settings/RunSettings.h"
#include "settings/SessionRecovery.h"
#include "system/RuntimeFile.h"

// The settings file, in the tests' working folder.
inline constexpr char kSettingsFile[] = "Duedatekeeper.ini";

class FreshSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { StartOver(); }
    void TearDown() override { StartOver(); }

private:
    static void StartOver() {
        theIniFile.Clear();
        theIniFile.m_discard = false;
        // A dialog ended by the test rather than by Exit or Cancel leaves its
        // unsaved changes for recovery: the next dialog would offer them.
        RemoveRecoveryFile(kSettingsFile);
        SetEarlierSessionChanges({});
        std::error_code ignored;
        const std::string file = kSettingsFile;
        for (const std::string& name : {file, file + ".lock", file + ".tmp"}) {
            std::filesystem::remove_all(name, ignored);
        }
        // The last notice of an earlier run on this settings file.
        std::filesystem::remove(RuntimeFile(LoadDesktopIdResource(), file, ".notice").Path(),
                                ignored);
        g_firstLayout = true;
        g_stayOpen = false;
        ClearQuitMessage();
        SetCommandLineArguments({});
    }
};
