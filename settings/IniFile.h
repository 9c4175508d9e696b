// The settings cache: every key of the settings file is read from the store
// once, at its first use, and kept; changes stay in memory until Flush.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "settings/IniWriteResult.h"

// Passed as the default to ReadString: getting it back means the key is absent.
extern const char INI_MISSING_MARKER[];

class IniFile;
class IniFileReader;

// One dirty key handed to the store by a flush.
struct IniPendingWrite {
    const char* section;
    const char* key;
    const char* value;
    bool saved = false;  // set by the store when the key is in the file
};

class IniEntry {
public:
    // An absent entry: the store does not hold the key.
    IniEntry(const char* key, IniEntry* next);
    // A valued entry.
    IniEntry(const char* key, const char* value, bool dirty, IniEntry* next);

    // Store a new value; the entry becomes dirty only when the bytes differ.
    void SetValue(const char* value);

    std::string m_key;
    std::string m_value;   // empty when !m_present
    int32_t m_length = 0;  // bytes in m_value
    bool m_present = false;
    bool m_dirty = false;
    IniEntry* m_next = nullptr;
};

class IniSection {
public:
    IniSection(IniFile* file, const char* name, IniSection* next);
    ~IniSection();
    IniSection(const IniSection&) = delete;
    IniSection& operator=(const IniSection&) = delete;

    // The entry for key; with load, loads it from the store on first use and
    // never returns null.
    IniEntry* FindEntry(const char* key, bool load);
    // Sets a key's value in memory, creating the entry without asking the store.
    void SetEntry(const char* key, const char* value);

    IniFile* m_file;
    std::string m_name;
    IniEntry* m_entries = nullptr;
    IniSection* m_next;
};

class IniFile {
public:
    IniFile() = default;
    virtual ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Writes one value to the backing store; nonzero on success.
    virtual int WriteString(const char* section, const char* key, const char* value) = 0;
    // Reads one value; returns the number of bytes placed in buffer (NUL not counted).
    virtual int ReadString(const char* section, const char* key, const char* defaultValue,
                           char* buffer, int32_t size) = 0;
    // Writes the keys of one flush, in the order given. By default one
    // WriteString per key; a store that can replace its file once for all of
    // them does so, so that the keys reach the file together or not at all.
    // Returns ok when every key was saved, else why one was not (empty when
    // the store cannot tell).
    virtual IniWriteResult WriteStrings(std::vector<IniPendingWrite>& writes);
    // Called by Clear: a store that keeps something of its file forgets it,
    // so that the next read sees the file as it is then.
    virtual void ForgetStoreState() {}

    // The section with that name (ASCII case ignored), made in memory if needed.
    IniSection* GetSection(const char* name);
    // A newly allocated copy of the stored value (caller frees with delete[]),
    // or null when the key is absent.
    char* LoadValue(const char* section, const char* key);
    // Writes every dirty entry, newest section and newest key first, in one
    // WriteStrings. Returns
    // true when nothing is left unsaved; an entry whose write failed stays dirty.
    IniWriteResult Flush();
    // Forgets every cached section and entry; m_discard is left as it is.
    void Clear();

    IniSection* m_sections = nullptr;
    bool m_discard = false;  // once set, Flush writes nothing
};

// The cache over a settings file named by a path.
class PrivateIniFile : public IniFile {
public:
    explicit PrivateIniFile(const char* path);
    ~PrivateIniFile() override;  // flushes (unless discarded), then clears

    int WriteString(const char* section, const char* key, const char* value) override;
    int ReadString(const char* section, const char* key, const char* defaultValue, char* buffer,
                   int32_t size) override;
    // One replacement of the file for the whole flush.
    IniWriteResult WriteStrings(std::vector<IniPendingWrite>& writes) override;
    void ForgetStoreState() override;

    const std::string& Path() const { return m_path; }

    std::string m_path;

private:
    // The file parsed once, and again only when it changes.
    std::unique_ptr<IniFileReader> m_reader;
};

// The program's settings: ./Duedatekeeper.ini in the working directory.
extern PrivateIniFile theIniFile;

// The section of theIniFile with that name, made in memory if needed; never null.
IniSection* GetIniSection(const char* name);
