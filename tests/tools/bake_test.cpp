/*
 * Drives one build step through a recipe change, a lost output and a failure, and checks each time
 * whether it ran. The step's lambda reads `output` by reference, so the test can choose between
 * runs which file it writes, or make it throw.
 */
#include "bake/bake_step.h"

#include "support/world_test.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;

TEST(BakeTest, RunsAStepOnlyWhenItsOutputIsOutOfDate) {
    const TemporaryFolder project;
    const fs::path baked = project.Path() / "baked";
    std::string output = "first";
    const BakeStep step{"things", {"recipes"}, [&](const fs::path& folder) {
                            if (output.empty())
                                throw std::runtime_error("bad recipe");
                            WriteBakedFile(folder / output, "thing");
                        }};
    const auto bake = [&] { return RunBakeStep(step, project.Path(), baked); };

    WriteBakedFile(project.Path() / "recipes/a", "1");
    EXPECT_TRUE(bake());
    // The same bytes written again must not count as a change.
    WriteBakedFile(project.Path() / "recipes/a", "1");
    EXPECT_FALSE(bake());
    fs::remove(baked / "things/first");
    EXPECT_TRUE(bake());

    WriteBakedFile(project.Path() / "recipes/a", "2");
    output = "";
    EXPECT_THROW(bake(), std::runtime_error);
    // The recipe is the same as in the failed run, so that run must not have been recorded as
    // done.
    output = "second";
    EXPECT_TRUE(bake());
    EXPECT_FALSE(fs::exists(baked / "things/first"));
}

} // namespace
} // namespace Drevolt
