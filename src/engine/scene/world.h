// The world owns every object and service and runs the frame. There is one at a time; when it is gone another can be
// made, which is what every test does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace Drevolt {

struct WorldConfig {
    std::uint64_t seed = 1;
    /// Jobs, paths, loads and local requests complete on a fixed frame, so one seed and one input give one battle.
    bool repeatable = true;
    bool sound = false; ///< open the sound card
    Int2 screenPixels{1280, 720};
    std::filesystem::path dataFolder;   ///< preferences and caches
    std::filesystem::path settingsFile; ///< addresses of outside services; empty for none
    std::string systemLanguage = "en";  ///< "en", "zh", "ja", "ru", "vi" or any other code
};

/// The points of a frame at which services run, in order.
enum class Phase {
    Input,
    Requests,  ///< finished paths, loads and downloads are handed over
    Physics,   ///< once for each physics step, after `OnPhysicsStep`: simulate, then report contacts
    Animation, ///< after `OnFrame`, invocations, routines and tweens
    Effects,   ///< after `OnLateFrame`: particles and sound
    Layout,
    Visibility,
    Draw,   ///< only in frames that are drawn
    Commit, ///< after destruction: preferences are written
};

/// A part of the engine with state of its own, made on first use by `GetService`. Services outlive all objects and are
/// destroyed newest first, so one that needs another in its destructor asks for it in its constructor.
class Service : public Referable {
public:
    virtual void Run(Phase) {}
};

class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() { return *current_; }
    static bool Exists() { return current_ != nullptr; }
    const WorldConfig& Config() const { return config_; }

    /// Runs one frame. The caller is the clock: `realSeconds` have passed since the last one.
    void Step(float realSeconds, bool draw = false);
    /// Lays out and draws the present state without advancing it.
    void Draw();

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    template <class T> T& GetService() {
        static const std::size_t kind = NewServiceKind();
        if (kind >= servicesByKind_.size() || !servicesByKind_[kind])
            AddService(kind, std::make_unique<T>());
        return static_cast<T&>(*servicesByKind_[kind]);
    }

private:
    static std::size_t NewServiceKind();
    void AddService(std::size_t kind, std::unique_ptr<Service> service);
    void RunServices(Phase phase);
    void StepPhysics();

    static inline World* current_ = nullptr;
    WorldConfig config_;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> servicesByKind_;
    bool quitRequested_ = false;
};

template <class T> T& GetService() { return World::Current().GetService<T>(); }

} // namespace Drevolt
