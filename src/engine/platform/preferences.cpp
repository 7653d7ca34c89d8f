#include "engine/platform/preferences.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/platform/preference_file.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

constexpr float kRetryDelay = 1; // s

class PreferenceStore : public Service {
public:
    PreferenceStore() : path_(World::Current().Config().dataFolder / "preferences.db") {
        std::error_code unknown;
        if (std::filesystem::is_regular_file(path_, unknown) && std::filesystem::file_size(path_, unknown) == 0)
            Log::Report(fmt::format("{} is empty, so the game starts afresh", path_.string()));
        try {
            WithFile([this] { values_ = file_->ReadAll(); });
        } catch (const StorageError& error) {
            ReadWithoutWriting(error);
        }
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
    bool IsSaving() const { return !failing_ && !readOnly_; }

    void Run(Phase phase) override {
        if (phase != Phase::Commit || (failing_ && Time::RealNow() < lastAttempt_ + kRetryDelay))
            return;
        lastAttempt_ = Time::RealNow();
        Commit();
    }

private:
    /// When the file cannot be opened for writing, the progress in it is still the player's. Writing is tried again
    /// at each commit; only a file that cannot be read either is never written, so that defaults never replace it.
    void ReadWithoutWriting(const StorageError& writing) {
        std::error_code unknown;
        if (!std::filesystem::exists(path_, unknown))
            return NoteFailure("cannot be created, so progress is not being saved for now", writing);
        try {
            values_ = PreferenceFile(path_, PreferenceFile::Access::ReadOnly).ReadAll();
            NoteFailure("cannot be written, so progress is not being saved for now", writing);
        } catch (const StorageError& reading) {
            readOnly_ = true;
            NoteFailure("cannot be read, so this run will not be saved", reading);
        }
    }

    void Commit() {
        if (unsaved_.empty() || readOnly_)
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
    bool readOnly_ = false;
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
