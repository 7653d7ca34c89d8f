// A way for SQLite to read a database where nothing may be written: no index of its log is made, no file is made,
// changed or removed, and only the lock that reading takes is taken.
#pragma once

namespace Drevolt {

enum class LogUse {
    Replayed, ///< what a crash left in the log shows
    Ignored,  ///< the file alone, as if there were no log beside it
};

/// The name of the file system to open the database with, read-only and in exclusive locking mode, so that SQLite
/// keeps the index of its log in memory.
const char* SqliteReading(LogUse log);

} // namespace Drevolt
