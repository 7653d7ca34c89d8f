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
    StorageError(const std::string& message, bool fileIsDamaged) : runtime_error(message), damaged(fileIsDamaged) {}
    bool damaged; ///< the file itself is at fault, so trying again cannot help
};

/// Every operation throws `StorageError`; after one, throw the object away.
class PreferenceFile {
public:
    /// Creates the file if it is missing.
    explicit PreferenceFile(const std::filesystem::path& path);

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

    int Check(int result) const;
    Statement Prepare(const char* sql) const;
    bool NextRow(const Statement& statement) const;
    void Execute(const char* sql) const;

    std::unique_ptr<sqlite3, Release> database_;
};

} // namespace Drevolt
