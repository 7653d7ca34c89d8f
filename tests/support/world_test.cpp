#include "support/world_test.h"

#include "engine/data/assets.h"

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

std::filesystem::path ShotPath(const std::string& name) {
    const std::filesystem::path folder = Assets::BakedPath("../shots").lexically_normal();
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
}

} // namespace Drevolt
