#include "engine/platform/preferences.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/data/log.h"
#include "engine/platform/preference_file.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

constexpr float kRetryDelay = 1; // s
// A second copy of the game, or a tool, that holds the file for longer than this is waited for while the game plays.
constexpr auto kStartLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(50);

class PreferenceStore : public Service {
public:
    PreferenceStore() : path_(World::Current().Config().dataFolder / "preferences.db") {
        std::error_code unknown;
        if (std::filesystem::is_regular_file(path_, unknown) && std::filesystem::file_size(path_, unknown) == 0)
            Log::Report(fmt::format("{} is empty, so the game starts afresh", path_.string()));
        // A lock that passes is waited out; one that does not is tried again while the game plays.
        const auto giveUp = std::chrono::steady_clock::now() + kStartLockWait;
        std::optional<StorageError> lock;
        while ((lock = Read()) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(kLockPoll);
        if (lock)
            NoteFailure("is locked by another program, so progress is read and saved once it is free", *lock);
    }

    ~PreferenceStore() override {
        failing_ = false; // the last chance: a failure is news again
        Commit();
    }

    template <class T> T Get(std::string_view key, T fallback) const {
        const auto found = values_.find(key);
        const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    bool Has(std::string_view key) const { return values_.contains(key); }

    void Set(std::string_view key, const PreferenceValue& value) {
        if (const auto found = values_.find(key); found != values_.end() && found->second == value)
            return;
        values_[std::string(key)] = value;
        unsaved_[std::string(key)] = value;
    }

    void Flush() { durable_ = true; }
    bool IsSaving() const { return !failing_ && !unread_; }

    void Run(Phase phase) override {
        if (phase != Phase::Commit || (failing_ && Time::RealNow() < lastAttempt_ + kRetryDelay))
            return;
        lastAttempt_ = Time::RealNow();
        Commit();
    }

private:
    /// Reads the progress, unless a lock keeps it out of reach: then that is returned.
    std::optional<StorageError> Read() {
        try {
            WithFile([this] { Adopt(file_->ReadAll()); });
            failing_ = false;
            return {};
        } catch (const StorageError& writing) {
            if (IsLock(writing)) {
                file_.reset();
                return writing;
            }
            return ReadWithoutWriting(writing);
        }
    }

    /// When the file cannot be opened for writing, the progress in it is still the player's. Writing is tried again
    /// at each commit. A file that cannot be read either is never written until it has been read, so that defaults
    /// never replace it.
    std::optional<StorageError> ReadWithoutWriting(const StorageError& writing) {
        // A folder that may not be looked into may still hold progress.
        if (std::error_code unknown; !std::filesystem::exists(path_, unknown) && !unknown) {
            unread_ = false;
            NoteFailure("cannot be created, so progress is not being saved for now", writing);
            return {};
        }
        try {
            Adopt(PreferenceFile(path_, PreferenceFile::Access::ReadOnly).ReadAll());
            NoteFailure("cannot be written, so progress is not being saved for now", writing);
        } catch (const StorageError& reading) {
            if (IsLock(reading))
                return reading;
            NoteFailure("cannot be read, so nothing is saved until it can be", reading);
        }
        return {};
    }

    /// Takes what the file holds. Whatever was set before it could be read came from the defaults, and gives way.
    void Adopt(PreferenceMap stored) {
        for (const auto& [key, value] : stored)
            unsaved_.erase(key);
        stored.merge(values_);
        values_ = std::move(stored);
        unread_ = false;
    }

    static bool IsLock(const StorageError& error) { return error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED; }

    void Commit() {
        if (unread_) {
            if (const std::optional<StorageError> lock = Read())
                NoteFailure("is locked, so what changed is not saved", *lock);
            if (unread_)
                return;
        }
        if (unsaved_.empty())
            return;
        try {
            WithFile([this] { file_->Write(unsaved_, durable_); });
            unsaved_.clear();
            failing_ = durable_ = false;
        } catch (const StorageError& error) {
            NoteFailure("cannot be written", error);
        }
    }

    /// Runs `use` on the open file. If that proves damaged, runs it again on a new one.
    void WithFile(const std::function<void()>& use) {
        try {
            if (!file_)
                file_.emplace(path_);
            use();
        } catch (const StorageError& error) {
            if (!error.damaged)
                throw;
            file_.reset();
            const std::filesystem::path aside = PreferenceFile::SetAside(path_);
            Log::Report(fmt::format("{} is damaged ({}); kept as {}", path_.string(), error.what(), aside.string()));
            unsaved_ = values_;
            file_.emplace(path_);
            use();
        }
    }

    void NoteFailure(std::string_view consequence, const StorageError& error) {
        file_.reset();
        if (!std::exchange(failing_, true))
            Log::Report(fmt::format("{} {}: {}", path_.string(), consequence, error.what()));
    }

    std::filesystem::path path_;
    std::optional<PreferenceFile> file_;
    PreferenceMap values_;
    PreferenceMap unsaved_;
    bool durable_ = false;
    bool failing_ = false;
    bool unread_ = true;
    float lastAttempt_ = 0;
};

PreferenceStore& Store() { return GetService<PreferenceStore>(); }

} // namespace

namespace Preferences {

int GetInt(std::string_view key, int fallback) { return Store().Get(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return Store().Get(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) {
    return Store().Get(key, std::string(fallback));
}
bool Has(std::string_view key) { return Store().Has(key); }

void SetInt(std::string_view key, int value) { Store().Set(key, value); }
void SetFloat(std::string_view key, float value) { Store().Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }

void Flush() { Store().Flush(); }
bool IsSaving() { return Store().IsSaving(); }

} // namespace Preferences
} // namespace Drevolt
