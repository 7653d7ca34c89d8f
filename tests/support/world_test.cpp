/*
 * Runs a world by hand for a test: the constructor points the configuration at a temporary folder
 * and builds the world, the step methods advance it in fixed physics steps, and the destructor
 * fails the test over errors that nobody has claimed.
 */
#include "support/world_test.h"

#include "engine/data/assets.h"
#include "engine/platform/files.h"

namespace Drevolt {

WorldTest::WorldTest() {
    config.dataFolder = dataFolder.Path();
    Restart();
}

WorldTest::~WorldTest() {
    world.reset();
    EXPECT_EQ(TakeErrors(), 0) << "errors were logged";
}

void WorldTest::Restart() {
    // The old world must be gone before the next is built; the assignment below would otherwise
    // build the new one first.
    world.reset();
    Log::SetEnabled(true);
    world = std::make_unique<World>(config);
}

void WorldTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        world->Step(Time::kPhysicsStep);
}

void WorldTest::Run(float seconds) { Step(int(std::lround(seconds / Time::kPhysicsStep))); }

bool WorldTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the count, so one that holds already takes no step, and the
    // last step is still followed by a test.
    for (long frames = std::lround(seconds / Time::kPhysicsStep); !condition(); --frames) {
        if (frames <= 0)
            return false;
        Step();
    }
    return true;
}

int WorldTest::TakeErrors() {
    const int before = std::exchange(errorsSeen_, Log::ErrorCount());
    return errorsSeen_ - before;
}

LateSave::LateSave(const std::filesystem::path& folder, WorldConfig& config)
    : kept_(folder / "kept.db"), drive_(folder / "drive") {
    // The save moves out before `dataFolder` changes, since the old path is needed to find it.
    std::filesystem::rename(config.dataFolder / "preferences.db", kept_);
    EXPECT_EQ(WriteFileWhole(drive_, "not mounted yet"), "");
    config.dataFolder = drive_ / "drevolt";
}

void LateSave::Arrive() const {
    std::filesystem::remove(drive_);
    std::filesystem::create_directories(drive_ / "drevolt");
    std::filesystem::rename(kept_, drive_ / "drevolt" / "preferences.db");
}

std::filesystem::path ShotPath(const std::string& name) {
    const std::filesystem::path folder = Assets::BakedPath("../shots").lexically_normal();
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
}

} // namespace Drevolt
