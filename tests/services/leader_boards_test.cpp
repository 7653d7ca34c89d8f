/*
 * Reports scores through one service that signs the player in and one that refuses, and compares
 * what each has stored.
 */
#include "services/leader_boards.h"

#include "support/world_test.h"

namespace Drevolt {
namespace {

struct RefusingService : LocalSocialService {
    void Authenticate(std::function<void(std::optional<User>)> done) override { done(std::nullopt); }
};

TEST_F(WorldTest, ScoresAreReportedOnlyOnceThePlayerIsSignedIn) {
    const auto accepting = std::make_shared<LocalSocialService>();
    const std::shared_ptr<LocalSocialService> refusing = std::make_shared<RefusingService>();
    for (const auto& service : {accepting, refusing}) {
        auto& boards = Object::Create("Boards").Add<LeaderBoards>(service);
        // Sent before sign-in has finished, so it must be dropped: were it kept, the best score
        // would be 900, not 70.
        boards.ReportScore(900, "kills");
        Step(2);
        boards.ReportScore(70, "kills");
    }
    EXPECT_THAT(accepting->bestScores, testing::ElementsAre(testing::Pair("kills", 70)));
    EXPECT_THAT(refusing->bestScores, testing::IsEmpty());
}

} // namespace
} // namespace Drevolt
