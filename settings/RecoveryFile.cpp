/*
 * Keeps unsaved settings changes in a second INI file and brings them back later. On the way out,
 * UnsavedChanges collects the cache's dirty entries and WriteRecoveryFile replaces the whole file
 * with them. On the way in, ReadRecoveryFile checks the file and rebuilds the list, PlanRecovery
 * compares each change with the settings file as it is now, and ApplyRecoveredChanges puts the
 * fitting ones into the cache and flushes it. That function removes the recovery file only after
 * the flush succeeds.
 */
#include "settings/RecoveryFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "settings/AsciiCase.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "system/AtomicFile.h"
#include "system/FileIdentity.h"
#include "system/Translation.h"
#include "system/UserFolders.h"
#include "system/WholeFile.h"

namespace {

// A file of twenty cards' changes takes a few kilobytes.
constexpr off_t kMaxRecoveryFileSize = 1024 * 1024;

// The file's layout: which settings file it belongs to, one section per
// change, and last the number of changes, so that a file cut short anywhere
// is told from a whole one.
constexpr char kHeaderSection[] = "Recovery";
constexpr char kSettingsFileKey[] = "SettingsFile";
// The change's number follows the space, counted from 1, so the first section is "Change 1".
constexpr char kChangeSection[] = "Change ";
constexpr char kSectionKey[] = "Section";
constexpr char kKeyKey[] = "Key";
constexpr char kValueKey[] = "Value";
// Left out for a change whose key was not in the settings file; an empty base means the key was
// there with an empty value.
constexpr char kBaseKey[] = "Base";
constexpr char kEndSection[] = "End";
constexpr char kCountKey[] = "Changes";

// The program's folder in the user's state folder.
constexpr char kStateFolderName[] = "duedatekeeper";

// A missing file has exists false; one that must not be used has exists true and a problem; for
// usable text the problem is empty.
struct FileText {
    bool exists = false;
    std::string text;
    std::string problem;  // exists, but cannot be read as text
};

FileText ReadText(const std::string& path) {
    const WholeFile whole =
        ReadWholeFile(path, {static_cast<size_t>(kMaxRecoveryFileSize), false, true});
    FileText file;
    file.exists = whole.state != WholeFile::State::Missing;
    file.text = whole.text;
    switch (whole.problem) {
        case WholeFile::Problem::None:
            break;
        case WholeFile::Problem::IsLink:
            // TRANSLATORS: why the recovery file cannot be read, shown within a
            // sentence that names the file (in parentheses); so are those below.
            file.problem = Tr("it is a link");
            break;
        case WholeFile::Problem::NotRegular:
            file.problem = Tr("it is not a regular file");
            break;
        case WholeFile::Problem::TooLarge:
            file.problem = FillPlaceholders(Tr("it is larger than %1 KiB"),
                                            {std::to_string(kMaxRecoveryFileSize / 1024)});
            break;
        case WholeFile::Problem::NotText:
            file.problem = Tr("it is not a text file");
            break;
        case WholeFile::Problem::DanglingLink:
        case WholeFile::Problem::SystemError:
            file.problem = std::strerror(whole.error);
            break;
    }
    return file;
}

std::string AsciiLower(std::string text) {
    for (char& c : text) c = AsciiToLower(c);
    return text;
}

// Section and key, both lower-cased, to the value that reads back (the first).
using ValueTable = std::map<std::string, std::map<std::string, std::string>>;

// Builds the lookup once, so that reading many changes does not search the text again for each
// key. emplace keeps the value already there: with "Key=1" and later "key=2" in one section the
// table holds 1, as FindIniValue would answer.
ValueTable TableOf(const std::string& text) {
    ValueTable table;
    for (IniValue& value : ListIniValues(text)) {
        table[AsciiLower(value.section)].emplace(AsciiLower(value.key), std::move(value.value));
    }
    return table;
}

// The result points into table, so it is valid only while the table lives; null means the section
// or the key is absent.
const std::string* Find(const ValueTable& table, const std::string& section,
                        const std::string& key) {
    const auto inSection = table.find(AsciiLower(section));
    if (inSection == table.end()) return nullptr;
    const auto found = inSection->second.find(AsciiLower(key));
    return found == inSection->second.end() ? nullptr : &found->second;
}

ResultOf<RecoveredChanges> Unreadable(std::string problem) {
    return ResultOf<RecoveredChanges>::Failed(std::move(problem));
}

// The earlier form: the unsaved keys themselves, in their own sections.
ResultOf<RecoveredChanges> ReadEarlierForm(const std::string& text) {
    RecoveredChanges changes;
    for (IniValue& value : ListIniValues(text)) {
        // With no base recorded, baseKnown is false, and PlanRecovery then never reports such a
        // change as changed since.
        changes.push_back({std::move(value.section), std::move(value.key), std::move(value.value),
                           std::nullopt, false});
    }
    // A file that exists but yields no key is a failure, not an empty list, so the caller can tell
    // it from having no recovery file.
    if (changes.empty()) return Unreadable(Tr("it holds no changes"));
    return ResultOf<RecoveredChanges>::Done(std::move(changes));
}

bool SameKey(const RecoveredChange& a, const std::string& section, const std::string& key) {
    return EqualsIgnoringAsciiCase(a.section, section) && EqualsIgnoringAsciiCase(a.key, key);
}

}  // namespace

std::string RecoveryFilePath(const std::string& settingsPath) {
    const std::string state = UserFolderBase(UserFolder::State);
    if (state.empty()) return {};
    return state + "/" + kStateFolderName + "/recovery-" + FileKey(settingsPath) + ".ini";
}

// The checks run from the file to its content: present, readable, in a private folder, for this
// settings file, and complete. One missing part fails the whole read, so no partial list is ever
// returned.
ResultOf<RecoveredChanges> ReadRecoveryFile(const std::string& settingsPath) {
    const std::string path = RecoveryFilePath(settingsPath);
    if (path.empty()) return ResultOf<RecoveredChanges>::Done({});
    const FileText file = ReadText(path);
    if (!file.exists) return ResultOf<RecoveredChanges>::Done({});
    if (!file.problem.empty()) return Unreadable(file.problem);
    // Another user could have put it there: named, never applied.
    if (ProgramFolder(UserFolder::State, kStateFolderName, FolderUse::Existing).empty()) {
        return Unreadable(Tr("its folder is not a private folder of yours"));
    }
    // owner, count and the pointers in the loop below all point into this table, so it must stay
    // unchanged until the list is built.
    const ValueTable table = TableOf(file.text);
    const std::string* owner = Find(table, kHeaderSection, kSettingsFileKey);
    if (!owner) return ReadEarlierForm(file.text);
    // Another settings file with the same digest is next to impossible: a
    // name that differs is a damaged file.
    if (*owner != ResolvedFilePath(settingsPath)) {
        return Unreadable(FillPlaceholders(Tr("it names another settings file, %1"), {*owner}));
    }

    // The writer sets this count last, so text that ends early lacks it or has it cut.
    const std::string* count = Find(table, kEndSection, kCountKey);
    char* end = nullptr;
    // strtol leaves end at the first character it did not use: "12" ends at the terminator and
    // passes, "12x" and an empty text do not. A number too large for long becomes the largest long
    // and fails the upper limit. Zero is refused because the writer removes the file instead of
    // storing an empty list.
    const long changes = count ? std::strtol(count->c_str(), &end, 10) : 0;
    if (!count || end == count->c_str() || *end != '\0' || changes < 1 || changes > 100000) {
        return Unreadable(Tr("it is incomplete"));
    }
    RecoveredChanges kept;
    for (long i = 1; i <= changes; ++i) {
        const std::string section = kChangeSection + std::to_string(i);
        const std::string* name = Find(table, section, kSectionKey);
        const std::string* key = Find(table, section, kKeyKey);
        const std::string* value = Find(table, section, kValueKey);
        if (!name || !key || !value) return Unreadable(Tr("it is incomplete"));
        // Unlike the three values above, a missing base is valid: it records that the key was not
        // in the settings file, and baseKnown stays true.
        const std::string* base = Find(table, section, kBaseKey);
        kept.push_back({*name, *key, *value, base ? std::optional(*base) : std::nullopt, true});
    }
    return ResultOf<RecoveredChanges>::Done(std::move(kept));
}

IniWriteResult WriteRecoveryFile(const std::string& settingsPath,
                                 const std::vector<RecoveredChange>& changes) {
    const std::string path = RecoveryFilePath(settingsPath);
    if (path.empty()) return {false, Tr("No home folder")};
    // Handled before the folder check, so that no folder is made just to hold nothing.
    if (changes.empty()) {
        RemoveRecoveryFile(settingsPath);
        return {true, {}};
    }
    if (ProgramFolder(UserFolder::State, kStateFolderName, FolderUse::Made).empty()) {
        return {false, FillPlaceholders(
                           Tr("The folder %1 cannot be made, or is not a private folder of yours"),
                           {path.substr(0, path.rfind('/'))})};
    }
    // The text is optional because SetIniValue returns nothing for a name or value it cannot
    // store.
    std::optional<std::string> text =
        "; Changes to " + ResolvedFilePath(settingsPath) + " not saved yet, for the next start.\n";
    // After one failure text stays empty and the later calls do nothing, so a single check after
    // the last call covers them all.
    auto set = [&](const std::string& section, const std::string& key, const std::string& value) {
        if (text) text = SetIniValue(*text, section, key, value);
    };
    set(kHeaderSection, kSettingsFileKey, ResolvedFilePath(settingsPath));
    for (size_t i = 0; i < changes.size(); ++i) {
        const std::string section = kChangeSection + std::to_string(i + 1);
        set(section, kSectionKey, changes[i].section);
        set(section, kKeyKey, changes[i].key);
        set(section, kValueKey, changes[i].value);
        if (changes[i].base) set(section, kBaseKey, *changes[i].base);
    }
    set(kEndSection, kCountKey, std::to_string(changes.size()));
    // Nothing has been written at this point, so an earlier recovery file keeps its content.
    if (!text) return {false, Tr("The value cannot be stored in the recovery file")};
    // Mode 0600 lets only the owner read and write the file, which holds the user's settings.
    return ReplaceFileAtomically(path, *text, 0600);
}

// Walks the cache's linked lists, so the changes come in the order of its sections and entries.
std::vector<RecoveredChange> UnsavedChanges(const IniFile& cache, const std::string& settingsPath,
                                            const std::vector<RecoveredChange>& known) {
    std::vector<RecoveredChange> changes;
    for (const IniSection* section = cache.m_sections; section; section = section->m_next) {
        for (const IniEntry* entry = section->m_entries; entry; entry = entry->m_next) {
            if (!entry->m_dirty) continue;
            RecoveredChange change{section->m_name, entry->m_key, entry->m_value, std::nullopt};
            const auto earlier = std::find_if(known.begin(), known.end(), [&](const auto& k) {
                return k.baseKnown && SameKey(k, section->m_name, entry->m_key);
            });
            // The base already known wins over a fresh read. If a key went from 5 to 6 and was
            // kept with base 5, a later edit to 7 still has base 5. Reading again could pick up a
            // value another run saved meanwhile and hide that conflict.
            change.base = earlier != known.end()
                              ? earlier->base
                              : ReadIniFileValue(settingsPath, section->m_name, entry->m_key);
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

IniWriteResult KeepUnsavedInRecoveryFile(const IniFile& cache, const std::string& settingsPath) {
    return WriteRecoveryFile(settingsPath, UnsavedChanges(cache, settingsPath));
}

void RemoveRecoveryFile(const std::string& settingsPath) {
    const std::string path = RecoveryFilePath(settingsPath);
    if (!path.empty()) unlink(path.c_str());
}

ResultOf<std::string> MoveRecoveryFileAside(const std::string& settingsPath, int64_t now) {
    const std::string path = RecoveryFilePath(settingsPath);
    if (path.empty()) return ResultOf<std::string>::Failed(Tr("No home folder"));
    // The new name stays in the same folder, so the rename never crosses file systems, and now
    // keeps files moved at different times apart.
    const std::string aside = path + ".unreadable-" + std::to_string(now);
    if (rename(path.c_str(), aside.c_str()) != 0) {
        return ResultOf<std::string>::Failed(std::strerror(errno));
    }
    return ResultOf<std::string>::Done(aside);
}

std::vector<RecoveryStep> PlanRecovery(const std::string& settingsPath,
                                       const std::vector<RecoveredChange>& changes) {
    std::vector<RecoveryStep> steps;
    for (const RecoveredChange& change : changes) {
        RecoveryStep step{change, ReadIniFileValue(settingsPath, change.section, change.key)};
        // A missing key never equals a value, not even an empty one, so a change that adds an
        // empty value stays in the plan.
        if (step.current == change.value) continue;
        // With base 5 and value 7, a current 5 gives a step to apply, 6 gives one marked as
        // changed since, and 7 was dropped above. A key that was absent and still is compares
        // equal too, as both sides are empty optionals.
        step.changedSince = change.baseKnown && step.current != change.base;
        steps.push_back(std::move(step));
    }
    return steps;
}

bool ApplyRecoveredChanges(PrivateIniFile& file, const std::vector<RecoveredChange>& changes) {
    // Planned again: the file may have changed while the user read the offer.
    for (const RecoveryStep& step : PlanRecovery(file.Path(), changes)) {
        if (step.changedSince) continue;
        // This changes only the cache; the settings file gets the values at the flush below.
        file.GetSection(step.change.section.c_str())
            ->SetEntry(step.change.key.c_str(), step.change.value.c_str());
    }
    if (!file.Flush()) return false;
    // The order matters: if the run ends between the flush and this removal, the next plan finds
    // the values already in the settings file and drops them. Changes skipped above as changed
    // since go with the file.
    RemoveRecoveryFile(file.Path());
    return true;
}
