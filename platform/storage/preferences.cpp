#include "platform/storage/preferences.h"

#include <cmath>
#include <memory>

#include <sqlite3.h>

#include "platform/base/log.h"
#include "platform/storage/files.h"

namespace tf {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

class DamagedFile : public files::Error {
public:
    using files::Error::Error;
};

// Closing it drops a transaction that was not committed.
class Database {
public:
    explicit Database(const files::Path& file) : file_(file) {
        constexpr int kBusyMilliseconds = 2000;
        sqlite3* raw = nullptr;
        const int status = sqlite3_open(file.c_str(), &raw);
        database_.reset(raw);
        Check(status);
        sqlite3_busy_timeout(raw, kBusyMilliseconds);
        Run("CREATE TABLE IF NOT EXISTS preferences (key BLOB PRIMARY KEY, value)");
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        Check(sqlite3_prepare_v2(database_.get(), sql, -1, &raw, nullptr));
        return {raw, sqlite3_finalize};
    }

    // Answers whether there is a row to read.
    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }
    void Run(const char* sql) { Step(Prepare(sql)); }

private:
    int Check(int status) const {
        if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
        if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB)
            throw DamagedFile("use", file_, sqlite3_errstr(status));
        throw files::Error("use", file_, sqlite3_errstr(status));
    }

    files::Path file_;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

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

void Preferences::Open(const std::filesystem::path& file) {
    *this = {};
    file_ = file;
    if (!files::IsFile(file)) return;
    Guarded("preferences", [&] {
        try {
            Database database(file);
            const Statement rows = database.Prepare("SELECT key, value FROM preferences");
            while (database.Step(rows)) values_[ColumnBytes(rows.get(), 0)] = ColumnValue(rows.get(), 1);
        } catch (const DamagedFile&) {
            values_.clear();
            files::Move(file, files::Path(file) += ".damaged");
            throw;
        }
    });
}

bool Preferences::Save() {
    if (file_.empty() || unsaved_.empty()) return true;
    return Guarded("preferences", [&] {
        files::MakeFolder(std::filesystem::absolute(file_).parent_path());
        files::AnnounceChange("save", file_);
        Database database(file_);
        database.Run("BEGIN");
        for (const std::string& key : unsaved_) {
            const Statement change = database.Prepare(HasKey(key) ? "REPLACE INTO preferences VALUES (?, ?)"
                                                                  : "DELETE FROM preferences WHERE key = ?");
            Binder{change.get(), 1}(key);
            if (HasKey(key)) std::visit(Binder{change.get(), 2}, values_.at(key));
            database.Step(change);
        }
        database.Run("COMMIT");
        unsaved_.clear();
    });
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
