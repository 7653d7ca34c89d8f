/*
 * Owns the services and fixes the order of a frame. `Step` moves the clocks, takes in input and
 * finished work, simulates, runs hooks and everything timed, then the phases that show the result;
 * destruction and the scene switch come last. Services are found through `current_`, so it is set
 * before the first is made and cleared after the last is gone.
 */
#include "engine/scene/world.h"

#include <stdexcept>

#include "engine/math/random.h"
#include "engine/scene/jobs.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/scene/timeline.h"

namespace Drevolt {
namespace {

Int2 screenPixels{Screen::kDesignSize};

} // namespace

Int2 Screen::Pixels() { return screenPixels; }
// At least one pixel each way, so a window of size zero cannot make `Size` divide by zero.
void Screen::SetPixels(Int2 pixels) { screenPixels = glm::max(pixels, 1); }
Vec2 Screen::Size() { return Vec2(screenPixels) / PixelsPerUnit(); }

float Screen::PixelsPerUnit() {
    // The smaller ratio wins, so the design size always fits: 1280 x 960 pixels give 0.667 and
    // 0.889, hence a logical screen of 1920 x 1440.
    const Vec2 ratio = Vec2(screenPixels) / kDesignSize;
    return std::min(ratio.x, ratio.y);
}

World::World(WorldConfig config) : config_(std::move(config)) {
    if (current_)
        throw std::logic_error("There can be only one world at a time");
    current_ = this;
    Random::Shared() = Generator(config_.seed);
    Screen::SetPixels(config_.screenPixels);
    GetService<Timeline>();
    GetService<SceneTree>();
}

World::~World() {
    GetService<SceneTree>().DestroyEverything();
    RunServices(Phase::Commit);
    while (!services_.empty()) {
        auto service = std::move(services_.back());
        services_.pop_back();
        Service* const address = service.get();
        service.reset();
        // Nulled only after the destructor has run. A service asked for later than that is made
        // anew, and the loop destroys it too.
        std::ranges::replace(servicesByKind_, address, nullptr);
    }
    MainThread::TakePosted();
    current_ = nullptr;
}

// Numbers are shared by all worlds of the process, so a new world may meet a kind far beyond the
// end of its own list.
std::size_t World::NewServiceKind() {
    static std::size_t kinds = 0;
    return kinds++;
}

void World::AddService(std::size_t kind, std::unique_ptr<Service> service) {
    servicesByKind_.resize(std::max(servicesByKind_.size(), kind + 1));
    servicesByKind_[kind] = services_.emplace_back(std::move(service)).get();
}

void World::RunServices(Phase phase) {
    for (std::size_t i = 0; i < services_.size(); ++i) // one may ask for another that does not exist yet
        services_[i]->Run(phase);
}

void World::Step(float realSeconds, bool draw) {
    SceneTree& tree = GetService<SceneTree>();
    Timeline& timeline = GetService<Timeline>();
    timeline.Advance(realSeconds);

    RunServices(Phase::Input);
    RunServices(Phase::Requests);
    for (const auto& call : MainThread::TakePosted())
        call();
    // Starts objects made since the last frame, before physics sees them; the second call below
    // starts those made by hooks, routines and tweens, before the late hooks.
    tree.RunStarts();

    while (timeline.TakePhysicsStep())
        StepPhysics();

    tree.RunFrameHooks();
    timeline.RunInvocations();
    timeline.ResumeAfterFrameHooks();
    RunTweens();
    tree.RunStarts();
    RunServices(Phase::Animation);
    tree.RunLateFrameHooks();

    RunServices(Phase::Effects);
    RunServices(Phase::Layout);
    RunServices(Phase::Visibility);
    if (draw)
        RunServices(Phase::Draw);

    timeline.ResumeThoseWaitingFor(Wait::Kind::EndOfFrame);
    tree.DestroyDoomed();
    RunServices(Phase::Commit);
    Scenes::SwitchIfDue();
}

void World::StepPhysics() {
    GetService<SceneTree>().RunPhysicsStepHooks();
    RunServices(Phase::Physics);
    GetService<Timeline>().ResumeThoseWaitingFor(Wait::Kind::PhysicsStep);
}

void World::Draw() {
    RunServices(Phase::Layout);
    RunServices(Phase::Visibility);
    RunServices(Phase::Draw);
}

} // namespace Drevolt
