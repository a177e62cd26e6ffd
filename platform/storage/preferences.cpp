#include "platform/storage/preferences.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/base/log.h"
#include "platform/storage/files.h"

namespace tf {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

class DamagedFile : public files::Error {
public:
    using files::Error::Error;
};

// What SQLite keeps beside a file in write-ahead mode: the journal and its index.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

files::Path WithSuffix(const files::Path& file, std::string_view suffix) {
    return files::Path(file) += suffix;
}

// The journal goes with its file, so that neither is read with the other's pages, and a journal left from an earlier
// damaged file does not stay beside this one.
void SetAside(const files::Path& file) {
    const files::Path aside = WithSuffix(file, ".damaged");
    files::Move(file, aside);
    for (const char* suffix : kSideFiles) {
        if (files::IsFile(WithSuffix(file, suffix))) {
            files::Move(WithSuffix(file, suffix), WithSuffix(aside, suffix));
        } else {
            files::Remove(WithSuffix(aside, suffix));
        }
    }
}

}  // namespace

// One connection, kept from the file's opening to the next Open. Closing it drops a transaction that was not
// committed.
//
// The file is in write-ahead mode with full syncing: a commit appends the changed pages to the journal and syncs that
// one file, where a rollback journal is made, written, synced and removed, and the file synced as well, and where
// opening the file for every save parses its schema each time. A commit is on the disk when it returns, and a crash
// or a power loss during one leaves the file as it was before it or after it. Normal syncing would save a little more
// and could lose the last commits on a power loss, so it is not used. The journal is folded into the file when the
// connection closes and then removed, and another process may read the file meanwhile.
class PreferencesFile {
public:
    explicit PreferencesFile(const files::Path& file) : file_(file) {
        constexpr int kBusyMilliseconds = 2000;
        sqlite3* raw = nullptr;
        const int status = sqlite3_open(file.c_str(), &raw);
        database_.reset(raw);
        Check(status);
        sqlite3_busy_timeout(raw, kBusyMilliseconds);
        // Kept by the file once set. Where the file system cannot share the journal's index, the mode stays as it
        // was.
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=FULL");
        Run("CREATE TABLE IF NOT EXISTS preferences (key BLOB PRIMARY KEY, value)");
        identity_ = Identity();
        if (!identity_) throw files::Error("open", file_, "the file is missing");
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        Check(sqlite3_prepare_v2(database_.get(), sql, -1, &raw, nullptr));
        return {raw, sqlite3_finalize};
    }

    // Answers whether there is a row to read.
    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }
    void Run(const char* sql) { Step(Prepare(sql)); }

    // Whether the path still names the file that was opened, not removed or replaced since.
    bool IsStillThere() const { return Identity() == identity_; }

private:
    struct FileId {
        dev_t device;
        ino_t inode;
        bool operator==(const FileId&) const = default;
    };

    std::optional<FileId> Identity() const {
        struct stat status {};
        if (stat(file_.c_str(), &status) != 0) return std::nullopt;
        return FileId{status.st_dev, status.st_ino};
    }

    int Check(int status) const {
        if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
        if (IsNotOurs(status)) throw DamagedFile("use", file_, sqlite3_errstr(status));
        throw files::Error("use", file_, sqlite3_errstr(status));
    }

    // Failures that no retry mends. The statements are fixed, so an error in one, a value of the wrong type or a
    // refused change comes from a file that is not laid out as this store writes it: another table, a view, a
    // trigger.
    static bool IsNotOurs(int status) {
        switch (status & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
            case SQLITE_ERROR:
            case SQLITE_MISMATCH:
            case SQLITE_CONSTRAINT: return true;
            default: return false;
        }
    }

    files::Path file_;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
    std::optional<FileId> identity_;
};

namespace {

std::string ColumnBytes(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return {bytes, bytes + sqlite3_column_bytes(row, column)};
}

Preferences::Value ColumnValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int(row, column);
        case SQLITE_FLOAT: return sqlite3_column_double(row, column);
        case SQLITE_NULL: return std::nan("");  // SQLite stores a NaN so.
        default: return ColumnBytes(row, column);
    }
}

struct Binder {
    void operator()(int32_t value) const { sqlite3_bind_int(statement, index, value); }
    void operator()(double value) const { sqlite3_bind_double(statement, index, value); }
    void operator()(const std::string& value) const {
        sqlite3_bind_blob64(statement, index, value.data(), value.size(), SQLITE_STATIC);
    }

    sqlite3_stmt* statement;
    int index;
};

}  // namespace

Preferences::Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;

Preferences::~Preferences() {
    Guarded("preferences", [this] { CloseFile(); });
}

void Preferences::Open(const std::filesystem::path& file) {
    Guarded("preferences", [this] { CloseFile(); });
    const bool journalIsStale = journalIsStale_ && file == file_;
    *this = {};
    file_ = file;
    journalIsStale_ = journalIsStale;
    if (!files::IsFile(file)) return;
    isUnread_ = true;
    Guarded("preferences", [this] { Load(); });
}

void Preferences::Load() {
    if (journalIsStale_) CloseFile();
    try {
        auto database = std::make_unique<PreferencesFile>(file_);
        std::map<std::string, Value> stored;
        {
            const Statement rows = database->Prepare("SELECT key, value FROM preferences");
            while (database->Step(rows)) stored[ColumnBytes(rows.get(), 0)] = ColumnValue(rows.get(), 1);
        }
        // What the file holds was saved, and what was set meanwhile was made without it and never saved.
        for (auto& [key, value] : stored) {
            unsaved_.erase(key);
            values_[key] = std::move(value);
        }
        database_ = std::move(database);
        isUnread_ = false;
    } catch (const DamagedFile&) {
        // The connection is closed by now.
        isUnread_ = false;
        SetAside(file_);
        throw;
    }
}

bool Preferences::Save() {
    if (file_.empty() || unsaved_.empty()) return true;
    const bool saved = Guarded("preferences", [&] {
        try {
            Write();
        } catch (const DamagedFile& damage) {
            // Damage that the reading did not touch, such as in the index of the keys, or a layout that takes no
            // change, shows only now. Every value of the file was read by then, so a fresh file loses none; writing
            // on into this one would fail for ever.
            LogWarning(std::string(damage.what()) + "; set aside, and every value saved afresh");
            CloseFile();
            Rewrite();
        }
    });
    // Closing drops what the failed transaction had begun, and the next save starts afresh.
    if (!saved) Guarded("preferences", [this] { CloseFile(); });
    return saved;
}

void Preferences::Write() {
    files::MakeFolder(std::filesystem::absolute(file_).parent_path());
    files::AnnounceChange("save", file_);
    // A file that was removed or replaced meanwhile gets the changes in what the path names now, as it would
    // with a connection for each save.
    if (journalIsStale_ || (database_ && !database_->IsStillThere())) CloseFile();
    // Nothing is written over values that were never read.
    if (isUnread_) Load();
    if (!database_) database_ = std::make_unique<PreferencesFile>(file_);
    database_->Run("BEGIN");
    for (const std::string& key : unsaved_) {
        const Statement change = database_->Prepare(HasKey(key) ? "REPLACE INTO preferences VALUES (?, ?)"
                                                                : "DELETE FROM preferences WHERE key = ?");
        Binder{change.get(), 1}(key);
        if (HasKey(key)) std::visit(Binder{change.get(), 2}, values_.at(key));
        database_->Step(change);
    }
    database_->Run("COMMIT");
    unsaved_.clear();
}

void Preferences::Rewrite() {
    // Until the fresh file takes the damaged one's place, in one step, the values stay in the damaged one and its
    // journal, which still read.
    const files::Path fresh = WithSuffix(file_, ".fresh~");
    files::Remove(fresh);
    for (const char* suffix : kSideFiles) files::Remove(WithSuffix(fresh, suffix));
    {
        PreferencesFile database(fresh);
        database.Run("BEGIN");
        for (const auto& [key, value] : values_) {
            const Statement change = database.Prepare("REPLACE INTO preferences VALUES (?, ?)");
            Binder{change.get(), 1}(key);
            std::visit(Binder{change.get(), 2}, value);
            database.Step(change);
        }
        database.Run("COMMIT");
    }
    // Closing folds the journal into the file, unless it could not.
    if (files::IsFile(WithSuffix(fresh, "-wal"))) throw files::Error("save", fresh, "its journal stayed");
    const files::Path aside = WithSuffix(file_, ".damaged");
    // A file found damaged as it was read is set aside already, with its journal.
    const bool isThere = files::IsFile(file_);
    if (isThere) files::Copy(file_, aside);
    // The damaged file's journal must not be read with the fresh one. It holds changes that the file may not, so it
    // goes back should the fresh file not take the file's place.
    std::vector<const char*> moved;
    try {
        for (const char* suffix : kSideFiles) {
            if (!isThere) {
                files::Remove(WithSuffix(file_, suffix));
            } else if (files::IsFile(WithSuffix(file_, suffix))) {
                files::Move(WithSuffix(file_, suffix), WithSuffix(aside, suffix));
                moved.push_back(suffix);
            } else {
                files::Remove(WithSuffix(aside, suffix));
            }
        }
        files::Move(fresh, file_);
    } catch (const files::Error&) {
        for (const char* suffix : moved) {
            Guarded("preferences", [&] { files::Move(WithSuffix(aside, suffix), WithSuffix(file_, suffix)); });
        }
        throw;
    }
    unsaved_.clear();
}

void Preferences::CloseFile() {
    // SQLite neither writes to a file that has moved nor folds its journal into it when it closes, so the journal
    // beside the path stays the old file's, with pages that whatever the path names now must not be given.
    if (database_ && !database_->IsStillThere()) journalIsStale_ = true;
    database_.reset();
    if (!journalIsStale_) return;
    for (const char* suffix : kSideFiles) files::Remove(WithSuffix(file_, suffix));
    journalIsStale_ = false;
}

template <typename T>
T Preferences::Get(const std::string& key, const T& fallback) const {
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

double Preferences::GetDouble(const std::string& key, double fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

void Preferences::Set(const std::string& key, Value value) {
    if (HasKey(key) && values_.at(key) == value) return;
    values_[key] = std::move(value);
    unsaved_.insert(key);
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) unsaved_.insert(key);
}

std::vector<std::string> Preferences::KeysStartingWith(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto entry = values_.lower_bound(prefix); entry != values_.end() && entry->first.starts_with(prefix);
         ++entry) {
        keys.push_back(entry->first);
    }
    return keys;
}

Preferences& Prefs() {
    static Preferences preferences;
    return preferences;
}

}  // namespace tf
