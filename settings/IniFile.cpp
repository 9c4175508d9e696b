/*
 * Keeps settings in linked lists of sections and entries in front of a store reached through
 * ReadString and WriteStrings. A lookup that misses the cache asks the store and remembers the
 * answer. Changes only mark entries dirty, and Flush hands the dirty ones to WriteStrings and
 * clears the mark on those reported saved.
 */
#include "settings/IniFile.h"

#include <cstring>

#include "settings/AsciiCase.h"
#include "settings/TextOrEmpty.h"

// Bytes no settings file written by a person is likely to hold as a value.
const char INI_MISSING_MARKER[] = "\x20\x44\x45\xFF\x46\x41\xFE\x55\x4C\x54\x80";

namespace {

int32_t MissingMarkerLength() {
    static const int32_t length = static_cast<int32_t>(std::strlen(INI_MISSING_MARKER));
    return length;
}

}  // namespace

IniEntry::IniEntry(const char* key, IniEntry* next) : m_key(TextOrEmpty(key)), m_next(next) {}

IniEntry::IniEntry(const char* key, const char* value, bool dirty, IniEntry* next)
    : m_key(TextOrEmpty(key)),
      m_value(TextOrEmpty(value)),
      m_length(static_cast<int32_t>(m_value.size())),
      m_present(true),
      m_dirty(dirty),
      m_next(next) {}

void IniEntry::SetValue(const char* value) {
    value = TextOrEmpty(value);
    // m_present is tested too, so that giving an absent key an empty value still counts as a
    // change and gets written.
    if (m_present && m_value == value) return;  // same bytes: dirty stays as it was
    m_value = value;
    m_length = static_cast<int32_t>(m_value.size());
    m_present = true;
    m_dirty = true;
}

IniSection::IniSection(IniFile* file, const char* name, IniSection* next)
    : m_file(file), m_name(TextOrEmpty(name)), m_next(next) {}

IniSection::~IniSection() {
    while (m_entries) {
        IniEntry* entry = m_entries;
        m_entries = entry->m_next;
        delete entry;
    }
}

// Returns null only when load is false and the key is not cached. New entries go to the front of
// the list, so pointers to earlier ones stay valid.
IniEntry* IniSection::FindEntry(const char* key, bool load) {
    key = TextOrEmpty(key);
    for (IniEntry* entry = m_entries; entry; entry = entry->m_next) {
        if (EqualsIgnoringAsciiCase(entry->m_key, key)) return entry;
    }
    if (!load) return nullptr;
    // Absent keys are cached as well, so the store is asked once per key.
    char* value = m_file->LoadValue(m_name.c_str(), key);
    if (value) {
        m_entries = new IniEntry(key, value, false, m_entries);
        delete[] value;
    } else {
        m_entries = new IniEntry(key, m_entries);
    }
    return m_entries;
}

void IniSection::SetEntry(const char* key, const char* value) {
    key = TextOrEmpty(key);
    for (IniEntry* entry = m_entries; entry; entry = entry->m_next) {
        if (EqualsIgnoringAsciiCase(entry->m_key, key)) {
            entry->SetValue(value);
            return;
        }
    }
    // The store is not asked here, so a key not cached yet becomes dirty even if the store already
    // holds the same value.
    m_entries = new IniEntry(key, value, true, m_entries);
}

// Frees the cached nodes only; a subclass decides whether anything is written.
IniFile::~IniFile() {
    Clear();
}

IniSection* IniFile::GetSection(const char* name) {
    name = TextOrEmpty(name);
    for (IniSection* section = m_sections; section; section = section->m_next) {
        if (EqualsIgnoringAsciiCase(section->m_name, name)) return section;
    }
    m_sections = new IniSection(this, name, m_sections);
    return m_sections;
}

// Returns null for a key the store lacks; otherwise the caller owns the buffer and must free it
// with delete[].
char* IniFile::LoadValue(const char* section, const char* key) {
    const int32_t markerLength = MissingMarkerLength();
    // 256 bytes hold every number; longer texts are read again with twice the room.
    int32_t size = 128;
    char* buffer = nullptr;
    for (;;) {
        size *= 2;
        delete[] buffer;
        buffer = new char[size];
        // The marker is passed as the default, so getting it back means the key is missing, which
        // an empty default could not tell from a stored empty value.
        int32_t n = ReadString(section, key, INI_MISSING_MARKER, buffer, size);
        if (n == markerLength && std::memcmp(buffer, INI_MISSING_MARKER, markerLength) == 0) {
            delete[] buffer;
            // A result that fills the buffer is taken as cut: a 300-byte value fills 255 of 256
            // bytes, then fits when read again into 512.
            return nullptr;
        }
        // The last doubling that fits the size type keeps what it got.
        if (n < size - 1 || size > INT32_MAX / 2) return buffer;
    }
}

// A failed write does not stop the ones after it; each records its own outcome in saved.
IniWriteResult IniFile::WriteStrings(std::vector<IniPendingWrite>& writes) {
    IniWriteResult result{true, {}};
    for (IniPendingWrite& write : writes) {
        write.saved = WriteString(write.section, write.key, write.value) != 0;
        if (!write.saved) result.ok = false;
    }
    return result;
}

IniWriteResult IniFile::Flush() {
    // Discarded changes count as success, though their entries stay dirty.
    if (m_discard) return {true, {}};
    // Both lists run in step: writes[i] points into the strings of entries[i], so the entries must
    // not change until the writes are done.
    std::vector<IniPendingWrite> writes;
    std::vector<IniEntry*> entries;
    for (IniSection* section = m_sections; section; section = section->m_next) {
        for (IniEntry* entry = section->m_entries; entry; entry = entry->m_next) {
            if (!entry->m_dirty) continue;
            writes.push_back(
                {section->m_name.c_str(), entry->m_key.c_str(), entry->m_value.c_str()});
            entries.push_back(entry);
        }
    }
    if (writes.empty()) return {true, {}};
    IniWriteResult result = WriteStrings(writes);
    for (size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].saved) {
            entries[i]->m_dirty = false;
        } else {
            result.ok = false;  // stays dirty, so the next flush tries again
        }
    }
    return result;
}

// Drops unsaved changes as well, and leaves every section or entry pointer handed out earlier
// dangling.
void IniFile::Clear() {
    ForgetStoreState();
    while (m_sections) {
        IniSection* section = m_sections;
        m_sections = section->m_next;
        delete section;
    }
}
