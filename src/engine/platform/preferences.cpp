#include "engine/platform/preferences.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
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

namespace fs = std::filesystem;
using IntLimits = std::numeric_limits<int>;

// A trouble that lasts is tried less and less often: after a second, then after twice as long each time.
constexpr float kFirstRetryPause = 1, kLongestRetryPause = 32; // s
// A second copy of the game, or a tool, that holds the file for longer than this is waited for while the game plays.
constexpr auto kStartLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(50);

int Clamped(std::int64_t number) { return int(std::clamp<std::int64_t>(number, IntLimits::min(), IntLimits::max())); }

/// The whole of `text` as a number, or nothing.
template <class Number> std::optional<Number> Parsed(const std::string& text) {
    using Wide = std::conditional_t<std::is_integral_v<Number>, std::int64_t, double>;
    Wide number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (stop != end || text.empty())
        return {};
    if (error == std::errc::result_out_of_range && std::is_integral_v<Number>)
        return text.front() == '-' ? IntLimits::min() : IntLimits::max();
    if (error != std::errc() || std::isnan(double(number)))
        return {};
    if constexpr (std::is_integral_v<Number>)
        return Clamped(number);
    else
        return float(std::clamp(number, double(-FLT_MAX), double(FLT_MAX)));
}

/// A number from a value that holds one in any form, held to the range of `Number`.
template <class Number> std::optional<Number> AsNumber(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return Parsed<Number>(*text);
    if (const auto* whole = std::get_if<int>(&value))
        return Number(*whole);
    const double real = std::get<float>(value);
    if constexpr (std::is_integral_v<Number>)
        return int(std::clamp(std::trunc(real), double(IntLimits::min()), double(IntLimits::max())));
    else
        return float(real);
}

class PreferenceStore : public Service {
public:
    PreferenceStore() : path_(World::Current().Config().dataFolder / "preferences.db") {
        std::error_code unknown;
        if (fs::is_regular_file(path_, unknown) && fs::file_size(path_, unknown) == 0)
            Log::Report(fmt::format("{} is empty, so the game starts afresh", path_.string()));
        // A lock that passes is waited out; one that does not is tried again while the game plays.
        const auto giveUp = std::chrono::steady_clock::now() + kStartLockWait;
        std::optional<StorageError> lock;
        while ((lock = Read()) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(kLockPoll);
        if (lock)
            NoteFailure("is locked by another program, so progress is read and saved once it is free", *lock);
        if (failing_)
            nextTry_ = Time::RealNow() + (retryPause_ = kFirstRetryPause);
    }

    ~PreferenceStore() override {
        failing_ = false; // the last chance: a failure is news again
        Commit();
    }

    template <class T> T Get(std::string_view key, T fallback) const {
        const auto found = values_.find(key);
        if (found == values_.end())
            return fallback;
        if constexpr (std::is_same_v<T, std::string>) {
            const auto* text = std::get_if<std::string>(&found->second);
            return text ? *text : fallback;
        } else {
            return AsNumber<T>(found->second).value_or(fallback);
        }
    }

    bool Has(std::string_view key) const { return values_.contains(key); }

    void Set(std::string_view key, const PreferenceValue& value) {
        if (const auto added = added_.find(key); added != added_.end())
            added_.erase(added);
        Put(key, value);
    }

    void Add(std::string_view key, int amount) {
        Put(key, Clamped(std::int64_t{Get(key, 0)} + amount));
        added_[std::string(key)] += amount;
    }

    void Flush() { durable_ = true; }
    bool IsSaving() const { return !failing_ && !unread_; }
    Signal<>& ReadLate() { return readLate_; }

    void Run(Phase phase) override {
        if (phase != Phase::Commit || (failing_ && Time::RealNow() < nextTry_))
            return;
        const bool unread = unread_;
        Commit();
        if (unread && !unread_)
            readLate_.Emit();
        retryPause_ = failing_ ? std::clamp(retryPause_ * 2, kFirstRetryPause, kLongestRetryPause) : 0;
        nextTry_ = Time::RealNow() + retryPause_;
    }

private:
    void Put(std::string_view key, const PreferenceValue& value) {
        if (const auto found = values_.find(key); found != values_.end() && found->second == value)
            return;
        values_[std::string(key)] = value;
        unsaved_[std::string(key)] = value;
    }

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
    /// at each commit. A file that cannot be read either is never written until it has been, so that defaults never
    /// replace it.
    std::optional<StorageError> ReadWithoutWriting(const StorageError& writing) {
        // A save may yet appear where there is none (a folder restored, synchronised or mounted late), and is read
        // before anything is written to it. A folder that may not be looked into may hold one too.
        if (std::error_code unknown; !fs::exists(path_, unknown) && !unknown) {
            NoteFailure("cannot be made, so nothing is saved until it can be", writing);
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

    /// Takes what the file holds. Whatever was set before it could be read came from the defaults, and gives way; what
    /// was added to a count meanwhile is added to the count that the file holds.
    void Adopt(PreferenceMap stored) {
        for (auto& [key, value] : stored) {
            if (const auto added = added_.find(key); added != added_.end()) {
                value = Clamped(AsNumber<int>(value).value_or(0) + added->second);
                unsaved_[key] = value;
            } else {
                unsaved_.erase(key);
            }
        }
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
            added_.clear();
            failing_ = durable_ = false;
        } catch (const StorageError& error) {
            NoteFailure("cannot be written", error);
        }
    }

    /// Runs `use` on the open file. If that proves damaged, or its log another database's, sets that aside and runs it
    /// again.
    void WithFile(const std::function<void()>& use) {
        try {
            if (!file_)
                file_.emplace(path_);
            use();
        } catch (const StorageError& error) {
            if (error.fault == StorageError::Fault::None)
                throw;
            file_.reset();
            SetAside(error);
            file_.emplace(path_);
            use();
        }
    }

    /// Moves what is at fault out of the way, as it was found, and says so.
    void SetAside(const StorageError& error) {
        if (error.fault == StorageError::Fault::Log) {
            const fs::path log = PreferenceFile::LogOf(path_);
            const fs::path aside = PreferenceFile::SetAside(log);
            Log::Report(fmt::format("{} does not belong to the save ({}); kept as {}, and the save is read without it",
                                    log.string(), error.what(), aside.string()));
            return;
        }
        const fs::path aside = PreferenceFile::SetAside(path_);
        Log::Report(fmt::format("{} is damaged ({}); kept as {}", path_.string(), error.what(), aside.string()));
        unsaved_ = values_; // the new file gets all that the game holds
        added_.clear();
    }

    void NoteFailure(std::string_view consequence, const StorageError& error) {
        file_.reset();
        if (!std::exchange(failing_, true))
            Log::Report(fmt::format("{} {}: {}", path_.string(), consequence, error.what()));
    }

    fs::path path_;
    std::optional<PreferenceFile> file_;
    PreferenceMap values_;
    PreferenceMap unsaved_;
    /// What `Add` changed by, key by key, since the last save.
    std::map<std::string, std::int64_t, std::less<>> added_;
    bool durable_ = false;
    bool failing_ = false;
    bool unread_ = true;
    float retryPause_ = 0; // s
    float nextTry_ = 0;
    Signal<> readLate_;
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
void AddInt(std::string_view key, int amount) { Store().Add(key, amount); }

void Flush() { Store().Flush(); }
bool IsSaving() { return Store().IsSaving(); }
Signal<>& ReadLate() { return Store().ReadLate(); }

} // namespace Preferences
} // namespace Drevolt
