#include "settings/RecoveryFile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/IniFile.h"
#include "settings/IniText.h"

namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Relative values are to be ignored, as the base directory rules say.
std::string StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return state;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/state";
}

// Makes each missing folder of path, private to the user.
bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

std::string RecoveryFilePath(const std::string& settingsPath) {
    const std::string state = StateFolder();
    if (state.empty()) return {};
    return state + "/duedatekeeper/recovery-" +
           IniFileIdentityDigest(IniFileIdentity(settingsPath)) + ".ini";
}

IniWriteResult KeepUnsavedInRecoveryFile(const IniFile& cache, const std::string& settingsPath) {
    const std::string path = RecoveryFilePath(settingsPath);
    if (path.empty()) return {false, "No home folder"};
    if (!MakeFolders(path.substr(0, path.rfind('/')))) return {false, std::strerror(errno)};
    std::vector<IniWrite> unsaved;
    for (const IniSection* section = cache.m_sections; section; section = section->m_next) {
        for (const IniEntry* entry = section->m_entries; entry; entry = entry->m_next) {
            if (entry->m_dirty) unsaved.push_back({section->m_name, entry->m_key, entry->m_value});
        }
    }
    std::vector<bool> saved;
    IniWriteResult result = WriteIniFileValues(path, unsaved, saved);
    RemoveIniLockFile(path);
    return result;
}

std::vector<IniWrite> RecoveredValues(const std::string& settingsPath) {
    std::vector<IniWrite> values;
    const std::string path = RecoveryFilePath(settingsPath);
    if (path.empty()) return values;
    // Only a file the store would read: not too large, text.
    if (IniFileProblem(path)) return values;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return values;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    for (IniValue& value : ListIniValues(text)) {
        values.push_back({std::move(value.section), std::move(value.key), std::move(value.value)});
    }
    return values;
}

void RemoveRecoveryFile(const std::string& settingsPath) {
    const std::string path = RecoveryFilePath(settingsPath);
    if (!path.empty()) unlink(path.c_str());
}

bool ApplyRecoveredChanges(PrivateIniFile& file) {
    for (const IniWrite& value : RecoveredValues(file.Path())) {
        file.GetSection(value.section.c_str())->SetEntry(value.key.c_str(), value.value.c_str());
    }
    if (!file.Flush()) return false;
    RemoveRecoveryFile(file.Path());
    return true;
}
