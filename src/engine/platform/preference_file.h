// The SQLite file behind the preferences.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Drevolt {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

struct StorageError : std::runtime_error {
    /// What is at fault when trying again cannot help.
    enum class Fault {
        None, ///< the trouble may pass: a lock, a full disk, a folder that may not be written
        File, ///< the file is damaged, or another program's
        Log,  ///< the log beside the file is another database's, or has no file to belong to
    };
    StorageError(const std::string& message, Fault at, int sqliteCode = 0)
        : runtime_error(message), fault(at), code(sqliteCode) {}
    Fault fault;
    int code; ///< SQLite's primary result code, when it said what went wrong
};

/// Every operation throws `StorageError`; after one, throw the object away.
class PreferenceFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    /// Creates the file if it is missing and may be written. Nothing is let into the file before it proves ours: a
    /// file or a log that would leave it without our table is refused as it was found.
    explicit PreferenceFile(const std::filesystem::path& path, Access access = Access::ReadWrite);

    PreferenceMap ReadAll();
    /// One transaction. A durable one waits until the disk has it.
    void Write(const PreferenceMap& values, bool durable);

    /// Moves a closed file and its log to a name that is still free, and returns that.
    static std::filesystem::path SetAside(const std::filesystem::path& path);
    static std::filesystem::path LogOf(const std::filesystem::path& path);

private:
    struct Release {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    PreferenceFile() = default;
    void Open(const std::string& name, int flags, const char* files = nullptr);
    /// Reads the file, and its log unless `withLog` is false, without writing or making anything.
    void OpenToRead(const std::filesystem::path& path, bool withLog);
    static bool IsOursWithoutItsLog(const std::filesystem::path& path);
    /// Throws when the file is damaged or holds another program's tables.
    void CheckOurs() const;
    [[noreturn]] void Refuse(const std::string& why) const;
    int Check(int result) const;
    Statement Prepare(const char* sql) const;
    bool NextRow(const Statement& statement) const;
    void Execute(const char* sql) const;

    std::unique_ptr<sqlite3, Release> database_;
};

} // namespace Drevolt
