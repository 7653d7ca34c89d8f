// The SQLite file behind the preferences.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/platform/temporary_folder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Drevolt {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

struct StorageError : std::runtime_error {
    StorageError(const std::string& message, bool fileIsDamaged, int sqliteCode = 0)
        : runtime_error(message), damaged(fileIsDamaged), code(sqliteCode) {}
    bool damaged; ///< the file itself is at fault, so trying again cannot help
    int code;     ///< SQLite's primary result code, when it said what went wrong
};

/// Every operation throws `StorageError`; after one, throw the object away.
class PreferenceFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    /// Creates the file if it is missing and may be written. A file of another program's counts as damaged.
    explicit PreferenceFile(const std::filesystem::path& path, Access access = Access::ReadWrite);

    PreferenceMap ReadAll();
    /// One transaction. A durable one waits until the disk has it.
    void Write(const PreferenceMap& values, bool durable);

    /// Moves a closed file and its journal to a name that is still free, and returns that.
    static std::filesystem::path SetAside(const std::filesystem::path& path);

private:
    struct Release {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    void Open(const std::string& name, int flags);
    /// Opens a copy of the file and its log, so that the log is read where the file's own folder may not be written.
    void OpenCopy(const std::filesystem::path& path);
    void RefuseForeignTables() const;
    int Check(int result) const;
    Statement Prepare(const char* sql) const;
    bool NextRow(const Statement& statement) const;
    void Execute(const char* sql) const;

    std::optional<TemporaryFolder> copy_; // outlives the database that is open in it
    std::unique_ptr<sqlite3, Release> database_;
};

} // namespace Drevolt
