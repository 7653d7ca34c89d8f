/*
 * Builds two SQLite file systems on top of the platform's default one and registers them under
 * names of their own. `Open` strips the flags that could change anything, opens the file through
 * the default system and installs one of two method tables: `kReading` forwards to the file
 * underneath, and `kEmpty` plays a log with nothing in it. Both systems share all their functions;
 * the `LogUse` behind `pAppData` is what tells them apart in `Open`. Writing and truncating are
 * refused in both tables.
 */
#include "engine/platform/sqlite_reading.h"

#include <cstring>

#include <sqlite3.h>

namespace Drevolt {
namespace {

// The default file system, looked up at first use and kept. Calls forwarded to it pass it as their
// first argument, not the system made here, because its functions expect their own `pAppData`.
sqlite3_vfs& Plain() {
    static sqlite3_vfs& plain = *sqlite3_vfs_find(nullptr);
    return plain;
}

/// A file opened through the plain file system, whose own follows this in the same allocation.
struct ReadingFile {
    // Has to stay the first member: SQLite knows the file by a pointer to this base, and `Of`
    // casts that pointer back to the whole.
    sqlite3_file base;
    bool shared; ///< holds the lock that reading takes
    // The file underneath starts right after this struct, in the extra room that `MadeFor` asks
    // for through `szOsFile`.
    sqlite3_file* Underlying() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ReadingFile& Of(sqlite3_file* file) { return *reinterpret_cast<ReadingFile*>(file); }
const sqlite3_io_methods& UnderlyingMethods(sqlite3_file* file) { return *Of(file).Underlying()->pMethods; }

int Close(sqlite3_file* file) { return UnderlyingMethods(file).xClose(Of(file).Underlying()); }
int Read(sqlite3_file* file, void* into, int bytes, sqlite3_int64 offset) {
    return UnderlyingMethods(file).xRead(Of(file).Underlying(), into, bytes, offset);
}
int Write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int Truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
// Succeeds because nothing is ever written that would need to reach the disk.
int Sync(sqlite3_file*, int) { return SQLITE_OK; }
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return UnderlyingMethods(file).xFileSize(Of(file).Underlying(), size);
}

// Exclusive locking mode asks for the lock that writing takes, which a file opened for reading cannot have; the lock
// for reading still keeps out a writer that holds the file for itself.
int Lock(sqlite3_file* file, int) {
    // Whatever level is asked for, at most a shared lock is taken below. A request for SHARED
    // takes it, and a later one for EXCLUSIVE finds `shared` set and succeeds without a call. When
    // the first fails, as with a busy file, `shared` stays false and the next request tries again.
    ReadingFile& read = Of(file);
    if (read.shared)
        return SQLITE_OK;
    const int result = UnderlyingMethods(file).xLock(read.Underlying(), SQLITE_LOCK_SHARED);
    read.shared = result == SQLITE_OK;
    return result;
}
int Unlock(sqlite3_file* file, int level) {
    ReadingFile& read = Of(file);
    // Going down from EXCLUSIVE to SHARED changes nothing, since no more than SHARED was held.
    // Only a drop to NONE lets go, and only when there is a lock to release.
    if (level >= SQLITE_LOCK_SHARED || !read.shared)
        return SQLITE_OK;
    read.shared = false;
    return UnderlyingMethods(file).xUnlock(read.Underlying(), SQLITE_LOCK_NONE);
}
int CheckReservedLock(sqlite3_file* file, int* held) {
    return UnderlyingMethods(file).xCheckReservedLock(Of(file).Underlying(), held);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
    return UnderlyingMethods(file).xFileControl(Of(file).Underlying(), operation, argument);
}
int SectorSize(sqlite3_file* file) { return UnderlyingMethods(file).xSectorSize(Of(file).Underlying()); }
int DeviceCharacteristics(sqlite3_file* file) {
    return UnderlyingMethods(file).xDeviceCharacteristics(Of(file).Underlying());
}

// Version 1: no shared memory, so SQLite keeps the log's index in its own.
constexpr sqlite3_io_methods kReading = {1,
                                         Close,
                                         Read,
                                         Write,
                                         Truncate,
                                         Sync,
                                         FileSize,
                                         Lock,
                                         Unlock,
                                         CheckReservedLock,
                                         FileControl,
                                         SectorSize,
                                         DeviceCharacteristics};

// A log that is missing, or that is to be ignored, reads as an empty one.
int CloseNothing(sqlite3_file*) { return SQLITE_OK; }
int ReadNothing(sqlite3_file*, void* into, int bytes, sqlite3_int64) {
    // SQLite requires the part of the buffer that a short read could not fill to be zeroed; here
    // that is all of it.
    std::memset(into, 0, std::size_t(bytes));
    return SQLITE_IOERR_SHORT_READ;
}
int SizeOfNothing(sqlite3_file*, sqlite3_int64* size) {
    *size = 0;
    return SQLITE_OK;
}
int LockNothing(sqlite3_file*, int) { return SQLITE_OK; }
int NothingReserved(sqlite3_file*, int* held) {
    *held = 0;
    return SQLITE_OK;
}
// The answer SQLite expects for an operation that a file does not know.
int ControlNothing(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int NoSectorSize(sqlite3_file*) { return 0; }
int NoCharacteristics(sqlite3_file*) { return 0; }

// Only functions that leave the file underneath alone may stand here, since with this table it is
// not open. `Write`, `Truncate` and `Sync` never look at their file, so they are shared with
// `kReading`.
constexpr sqlite3_io_methods kEmpty = {
    1,           CloseNothing,    ReadNothing,    Write,        Truncate,         Sync, SizeOfNothing, LockNothing,
    LockNothing, NothingReserved, ControlNothing, NoSectorSize, NoCharacteristics};

int Open(sqlite3_vfs* self, sqlite3_filename name, sqlite3_file* file, int flags, int* openedAs) {
    ReadingFile& read = Of(file);
    // Cleared before anything can fail. SQLite closes a file whose methods are set even when its
    // open failed, and the check after the failed open below relies on the inner pointer as well.
    read.base.pMethods = read.Underlying()->pMethods = nullptr;
    read.shared = false;
    // Set in advance for the paths that end with an empty log, where the default system may not
    // have filled it in. SQLite may pass null here.
    if (openedAs)
        *openedAs = SQLITE_OPEN_READONLY;
    const bool log = flags & SQLITE_OPEN_WAL;
    if (log && *static_cast<const LogUse*>(self->pAppData) == LogUse::Ignored) {
        read.base.pMethods = &kEmpty;
        return SQLITE_OK;
    }
    // The flags that ask for change are replaced by read-only, while the one that gives the file's
    // type is kept: READWRITE | CREATE | WAL becomes READONLY | WAL.
    constexpr int kChanging =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE;
    const int result =
        Plain().xOpen(&Plain(), name, read.Underlying(), (flags & ~kChanging) | SQLITE_OPEN_READONLY, openedAs);
    if (result == SQLITE_OK) {
        read.base.pMethods = &kReading;
        return result;
    }
    // A failed open may still leave methods behind, and then the file has to be closed. It must
    // happen here, because `CloseNothing` would not reach it.
    if (read.Underlying()->pMethods)
        read.Underlying()->pMethods->xClose(read.Underlying());
    // Only a log may be replaced by an empty one, and only when it cannot be opened. A failing
    // database, or any other error, goes back to SQLite with the methods still null.
    if (!log || result != SQLITE_CANTOPEN)
        return result;
    read.base.pMethods = &kEmpty;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char*, int) { return SQLITE_OK; } // SQLite drops a log that has no file to belong to
// Answers from the disk in both systems, so an ignored log may be reported as present; `Open` then
// hands it over as empty.
int Access(sqlite3_vfs*, const char* name, int question, int* answer) {
    return Plain().xAccess(&Plain(), name, question, answer);
}
int FullPathname(sqlite3_vfs*, const char* name, int room, char* full) {
    return Plain().xFullPathname(&Plain(), name, room, full);
}
int Randomness(sqlite3_vfs*, int bytes, char* into) { return Plain().xRandomness(&Plain(), bytes, into); }
int Sleep(sqlite3_vfs*, int microseconds) { return Plain().xSleep(&Plain(), microseconds); }
int CurrentTime(sqlite3_vfs*, double* day) { return Plain().xCurrentTime(&Plain(), day); }
int LastError(sqlite3_vfs*, int room, char* text) { return Plain().xGetLastError(&Plain(), room, text); }

// Keeps the addresses of `log` and `name`, not copies, so both must live as long as the file
// system does.
sqlite3_vfs MadeFor(const LogUse& log, const char* name) {
    sqlite3_vfs made{};
    made.iVersion = 1;
    // SQLite allocates this many bytes for each file: the wrapper and, directly behind it, the
    // default system's own file.
    made.szOsFile = int(sizeof(ReadingFile)) + Plain().szOsFile;
    made.mxPathname = Plain().mxPathname;
    made.zName = name;
    made.pAppData = const_cast<LogUse*>(&log);
    made.xOpen = Open;
    made.xDelete = Delete;
    made.xAccess = Access;
    made.xFullPathname = FullPathname;
    made.xRandomness = Randomness;
    made.xSleep = Sleep;
    made.xCurrentTime = CurrentTime;
    made.xGetLastError = LastError;
    return made;
}

} // namespace

const char* SqliteReading(LogUse log) {
    // Static because SQLite keeps pointers to registered file systems, and these point on to the
    // two constants. The 0 given on registration leaves the default system the default, so other
    // databases are not affected.
    static constexpr LogUse kReplayed = LogUse::Replayed, kIgnored = LogUse::Ignored;
    static sqlite3_vfs replaying = MadeFor(kReplayed, "drevolt-reading");
    static sqlite3_vfs ignoring = MadeFor(kIgnored, "drevolt-reading-alone");
    // A name that is not registered fails the open, which then says so.
    [[maybe_unused]] static const bool registered =
        sqlite3_vfs_register(&replaying, 0) == SQLITE_OK && sqlite3_vfs_register(&ignoring, 0) == SQLITE_OK;
    return (log == LogUse::Replayed ? replaying : ignoring).zName;
}

} // namespace Drevolt
