// Small values that outlast the process, kept in one SQLite file. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace tf {

class PreferencesFile;

class Preferences {
public:
    using Value = std::variant<int32_t, double, std::string>;

    Preferences();
    ~Preferences();
    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;

    // Forgets the values held, closes the file, and reads those of the new one, which stays open for the saves. A
    // damaged file is logged and set aside with the journal beside it. A file that cannot be read for another reason
    // is logged and read at the next save, before anything is written, and its values then replace those set
    // meanwhile. Without a file the values live in memory only.
    void Open(const std::filesystem::path& file = {});

    // Writes every change since the last save, all or none, and returns once it is on the disk. A failure is logged,
    // and the changes wait for the next. A file found damaged is set aside, and every value goes to a fresh one.
    bool Save();

    // A key that is missing, or holds another type, gives the fallback.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetInt(const std::string& key, int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, double{value}); }
    void SetDouble(const std::string& key, double value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    void DeleteKey(const std::string& key);
    // Sorted.
    std::vector<std::string> KeysStartingWith(const std::string& prefix) const;

private:
    void Set(const std::string& key, Value value);
    template <typename T>
    T Get(const std::string& key, const T& fallback) const;
    // Closes the connection. Where the path no longer names its file, the journal that SQLite leaves beside the path
    // is that file's, and goes; should that fail, the next save or opening of that path tries again first.
    void CloseFile();
    // Reads the file, and opens it for the saves.
    void Load();
    // Writes the changes in one transaction. Throws when it fails.
    void Write();
    // Puts every value in a fresh file, in the place of a damaged one that is set aside.
    void Rewrite();

    std::filesystem::path file_;
    std::unique_ptr<PreferencesFile> database_;
    bool journalIsStale_ = false;
    bool isUnread_ = false;
    std::map<std::string, Value> values_;
    std::set<std::string> unsaved_;
};

// The process's store. The application opens it at start and saves it at quit.
Preferences& Prefs();

}  // namespace tf
