// The fixture that most tests share: a fresh world without a display, and a data folder of its own.
#pragma once

#include <functional>
#include <memory>

#include <gmock/gmock.h>

#include "engine/data/log.h"
#include "engine/platform/temporary_folder.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Drevolt {

/// Fails any test that logs an error, unless it calls `TakeErrors`.
class WorldTest : public testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    /// Tears the world down and makes another from `config`, as a restart of the program would.
    void Restart();
    void Step(int frames = 1);
    void Run(float seconds);
    /// False when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10);
    /// The number of errors logged since the last call.
    int TakeErrors();

    template <class T> T& Spawn(Vec3 position = {}) {
        Object& object = Object::Create("Test");
        object.SetPosition(position);
        return object.Add<T>();
    }

    TemporaryFolder dataFolder;
    WorldConfig config;
    std::unique_ptr<World> world;

private:
    int errorsSeen_ = Log::ErrorCount();
};

/// A save that is not there when the game starts: its data folder cannot be made, by the superuser either, until
/// `Arrive` puts the folder there with the save in it, as a restore, a synchronisation or a drive mounted late would.
class LateSave {
public:
    /// Takes the save from `config`'s data folder, and points that at one that cannot be made yet.
    LateSave(const std::filesystem::path& folder, WorldConfig& config);
    void Arrive() const;

private:
    std::filesystem::path kept_, drive_;
};

/// The longest that the preferences wait before they try to read or write again.
inline constexpr float kLongestRetryPause = 32; // s

MATCHER_P2(IsNear, expected, tolerance, "") { return Distance(arg, expected) <= tolerance; }

/// Where a test saves a picture for people to look at: build/shots/<name>.png.
std::filesystem::path ShotPath(const std::string& name);

} // namespace Drevolt

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ')'; }
inline void PrintTo(const vec3& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
} // namespace glm
