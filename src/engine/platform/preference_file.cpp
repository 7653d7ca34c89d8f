#include "engine/platform/preference_file.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace Drevolt {
namespace {

namespace fs = std::filesystem;

constexpr int kPrimaryCodeBits = 0xff; // an extended result code adds its detail above these
constexpr int kLockWaitMs = 50;        // a second copy of the game holds the lock for one commit at most

std::string TextIn(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

int Bind(sqlite3_stmt* statement, int index, int value) { return sqlite3_bind_int(statement, index, value); }
int Bind(sqlite3_stmt* statement, int index, float value) { return sqlite3_bind_double(statement, index, value); }
int Bind(sqlite3_stmt* statement, int index, const std::string& value) {
    return sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_STATIC);
}

} // namespace

void PreferenceFile::Release::operator()(sqlite3* database) const { sqlite3_close(database); }
void PreferenceFile::Release::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceFile::PreferenceFile(const fs::path& path, Access access) {
    if (access == Access::ReadOnly) {
        // A folder that may not be written has no room for the shared-memory file of a write-ahead log, and then only
        // the main file can be read. A clean exit leaves everything there; after a crash the log holds the latest.
        try {
            Open(path.string(), SQLITE_OPEN_READONLY);
        } catch (const StorageError& error) {
            // A file locked by another copy of the game is not read past its lock.
            if (error.damaged || error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED)
                throw;
            std::error_code none;
            if (const auto log = fs::file_size(path.string() + "-wal", none); !none && log > 0)
                OpenCopy(path);
            else
                Open("file:" + path.string() + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        }
        RefuseForeignTables();
        return;
    }
    std::error_code reportedByOpen;
    fs::create_directories(path.parent_path(), reportedByOpen);
    Open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);

    // Checked before anything is written, so that a damaged file is kept as it was found.
    if (const Statement check = Prepare("PRAGMA quick_check"); NextRow(check) && TextIn(check.get(), 0) != "ok")
        throw StorageError("its pages do not add up", true);
    RefuseForeignTables();
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
}

void PreferenceFile::Open(const std::string& name, int flags) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
    database_.reset(opened);
    Check(result);
    sqlite3_busy_timeout(opened, kLockWaitMs);
    if (flags & SQLITE_OPEN_READWRITE)
        return;
    // Opening for reading quietly succeeds on a file that is gone or that may not be read; reading would not.
    Execute("PRAGMA schema_version");
}

void PreferenceFile::OpenCopy(const fs::path& path) {
    try {
        copy_.emplace();
    } catch (const std::runtime_error& error) {
        throw StorageError(fmt::format("its latest changes cannot be read without a copy: {}", error.what()), false);
    }
    const fs::path copy = copy_->Path() / path.filename();
    for (const char* suffix : {"", "-wal"})
        if (std::error_code error; !fs::copy_file(path.string() + suffix, copy.string() + suffix, error))
            throw StorageError("its latest changes cannot be read without a copy: " + error.message(), false);
    Open(copy.string(), SQLITE_OPEN_READONLY);
}

void PreferenceFile::RefuseForeignTables() const {
    // A file that holds our table is ours, whatever a later version of the game or SQLite itself (its statistics, as
    // another tool may add them) keeps beside it.
    const Statement tables =
        Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
                "ESCAPE '!' ORDER BY name = 'preferences' DESC");
    if (NextRow(tables) && TextIn(tables.get(), 0) != "preferences")
        throw StorageError("it is another program's database, with a table " + TextIn(tables.get(), 0), true);
}

PreferenceMap PreferenceFile::ReadAll() {
    PreferenceMap values;
    if (const Statement table = Prepare("SELECT 1 FROM sqlite_master WHERE name = 'preferences'"); !NextRow(table))
        return values; // an empty file, opened for reading only
    const Statement rows = Prepare("SELECT key, value FROM preferences");
    while (NextRow(rows)) {
        const std::string key = TextIn(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: values[key] = sqlite3_column_int(rows.get(), 1); break;
        case SQLITE_FLOAT: values[key] = float(sqlite3_column_double(rows.get(), 1)); break;
        case SQLITE_TEXT: values[key] = TextIn(rows.get(), 1); break;
        default: break;
        }
    }
    return values;
}

void PreferenceFile::Write(const PreferenceMap& values, bool durable) {
    Execute(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    Execute("BEGIN IMMEDIATE");
    const Statement insert = Prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
    for (const auto& [key, value] : values) {
        Check(Bind(insert.get(), 1, key));
        Check(std::visit([&](const auto& held) { return Bind(insert.get(), 2, held); }, value));
        NextRow(insert);
        Check(sqlite3_reset(insert.get()));
    }
    Execute("COMMIT");
}

fs::path PreferenceFile::SetAside(const fs::path& path) {
    std::error_code error;
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", path.string(), number);
    for (const char* suffix : {"-wal", "-shm", ""})
        fs::rename(path.string() + suffix, aside + suffix, error);
    if (error)
        throw StorageError("it is damaged and cannot be moved: " + error.message(), false);
    return aside;
}

int PreferenceFile::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return result;
    // The statements are fixed, so a plain error means that the file holds some other table.
    const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
    throw StorageError(sqlite3_errmsg(database_.get()), damaged, result & kPrimaryCodeBits);
}

PreferenceFile::Statement PreferenceFile::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr));
    return Statement(statement);
}

bool PreferenceFile::NextRow(const Statement& statement) const {
    return Check(sqlite3_step(statement.get())) == SQLITE_ROW;
}

void PreferenceFile::Execute(const char* sql) const {
    Check(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr));
}

} // namespace Drevolt
