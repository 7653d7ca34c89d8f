#include "engine/platform/preference_file.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <limits>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/platform/sqlite_reading.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;
using Fault = StorageError::Fault;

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

/// A stored number within the range of what it is read as, whatever wrote it.
PreferenceValue NumberIn(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_INTEGER) {
        using Limits = std::numeric_limits<int>;
        return int(std::clamp<sqlite3_int64>(sqlite3_column_int64(row, column), Limits::min(), Limits::max()));
    }
    return float(std::clamp(sqlite3_column_double(row, column), double(-FLT_MAX), double(FLT_MAX)));
}

bool HasLog(const fs::path& path) {
    std::error_code none;
    const auto size = fs::file_size(PreferenceFile::LogOf(path), none);
    return !none && size > 0;
}

bool IsEmpty(const fs::path& path) {
    std::error_code none;
    const auto size = fs::file_size(path, none);
    return none || size == 0;
}

bool IsNoSpace(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

} // namespace

void PreferenceFile::Release::operator()(sqlite3* database) const { sqlite3_close(database); }
void PreferenceFile::Release::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceFile::PreferenceFile(const fs::path& path, Access access) {
    if (access == Access::ReadOnly) {
        try {
            OpenToRead(path, true);
        } catch (const StorageError& error) {
            // The game sets another database's log aside once it may write there.
            if (error.fault != Fault::File || !HasLog(path))
                throw;
            OpenToRead(path, false);
        }
        return;
    }
    std::error_code reportedByOpen;
    fs::create_directories(path.parent_path(), reportedByOpen);
    // SQLite would delete a log beside an empty file, and plays any other into the file that it lies beside.
    if (HasLog(path) && IsEmpty(path))
        throw StorageError("there is no save for it to belong to", Fault::Log);
    Open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Until the file with its log proves ours, closing it must not play the log into the file.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        CheckOurs();
    } catch (const StorageError& error) {
        if (error.fault == Fault::File && HasLog(path) && IsOursWithoutItsLog(path))
            throw StorageError(fmt::format("with it the save is not ours, as {}", error.what()), Fault::Log);
        throw;
    }
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
}

void PreferenceFile::Open(const std::string& name, int flags, const char* files) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &opened, flags, files);
    database_.reset(opened);
    Check(result);
    sqlite3_busy_timeout(opened, kLockWaitMs);
    if (flags & SQLITE_OPEN_READWRITE)
        return;
    // Before the first read, so that the log's index is kept in memory, as is all else: the temporary folder may not be
    // there either. Opening for reading quietly succeeds on a file that is gone or that may not be read; reading would
    // not.
    Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA temp_store = MEMORY; PRAGMA schema_version");
}

void PreferenceFile::OpenToRead(const fs::path& path, bool withLog) {
    Open(path.string(), SQLITE_OPEN_READONLY, SqliteReading(withLog ? LogUse::Replayed : LogUse::Ignored));
    CheckOurs();
}

bool PreferenceFile::IsOursWithoutItsLog(const fs::path& path) {
    try {
        PreferenceFile alone;
        alone.OpenToRead(path, false);
        return true;
    } catch (const StorageError&) {
        return false;
    }
}

void PreferenceFile::CheckOurs() const {
    if (const Statement check = Prepare("PRAGMA quick_check"); NextRow(check) && TextIn(check.get(), 0) != "ok")
        throw StorageError("its pages do not add up", Fault::File);
    // A file that holds our table is ours, whatever a later version of the game or SQLite itself (its statistics, as
    // another tool may add them) keeps beside it.
    const Statement tables =
        Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
                "ESCAPE '!' ORDER BY name = 'preferences' DESC");
    if (NextRow(tables) && TextIn(tables.get(), 0) != "preferences")
        throw StorageError("it is another program's database, with a table " + TextIn(tables.get(), 0), Fault::File);
}

PreferenceMap PreferenceFile::ReadAll() {
    PreferenceMap values;
    if (const Statement table = Prepare("SELECT 1 FROM sqlite_master WHERE name = 'preferences'"); !NextRow(table))
        return values; // an empty file, opened for reading only
    const Statement rows = Prepare("SELECT key, value FROM preferences");
    while (NextRow(rows)) {
        const std::string key = TextIn(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: values[key] = NumberIn(rows.get(), 1); break;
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

fs::path PreferenceFile::LogOf(const fs::path& path) { return path.string() + "-wal"; }

fs::path PreferenceFile::SetAside(const fs::path& path) {
    std::error_code error;
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", path.string(), number);
    for (const char* suffix : {"-wal", "-shm", ""})
        fs::rename(path.string() + suffix, aside + suffix, error);
    if (error)
        throw StorageError("it cannot be moved: " + error.message(), Fault::None);
    return aside;
}

int PreferenceFile::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return result;
    const int primary = result & kPrimaryCodeBits;
    // The statements are fixed, so a plain error means that the file holds some other table.
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
    std::string message = sqlite3_errmsg(database_.get());
    const bool system = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    if (primary == SQLITE_FULL || (system && IsNoSpace(sqlite3_system_errno(database_.get()))))
        message = fmt::format("no space left on the disk ({})", message);
    throw StorageError(message, damaged ? Fault::File : Fault::None, primary);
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
