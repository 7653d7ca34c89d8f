/*
 * Signs the player in through a social service when the component starts, and passes scores on
 * once that has succeeded. The local service keeps the best scores in memory and always answers
 * yes.
 */
#include "services/leader_boards.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/platform/preferences.h"
#include "engine/scene/jobs.h"

namespace Drevolt {

void LocalSocialService::Authenticate(std::function<void(std::optional<User>)> done) {
    // Answers through a posted job, so `done` never runs inside the call that asked.
    MainThread::Post([done] { done(User{Preferences::GetString("PlayerName"), "local"}); });
}

void LocalSocialService::ReportScore(std::int64_t score, const std::string& leaderboard,
                                     std::function<void(bool)> done) {
    // Keeps the entry that is there, or starts it with this score: after 300 and then 200 the best
    // is 300. Starting from the score itself also keeps a negative first one.
    std::int64_t& best = bestScores.try_emplace(leaderboard, score).first->second;
    best = std::max(best, score);
    MainThread::Post([done] { done(true); });
}

void LeaderBoards::OnStart() {
    // The answer comes later, when this component may be gone, so the handler holds a reference it
    // can test.
    service_->Authenticate([self = Ref(this)](const std::optional<SocialService::User>& user) {
        if (self)
            self->OnAuthenticated(user);
    });
}

void LeaderBoards::OnAuthenticated(const std::optional<SocialService::User>& user) {
    SocialSigned = user.has_value();
    if (!user)
        return;
    Log::Info("Authentication successful");
    Log::Info(fmt::format("Username: {}\nUser ID: {}\nIsUnderage: {}", user->name, user->id,
                          user->underage ? "True" : "False"));
}

void LeaderBoards::ReportScore(std::int64_t score, const std::string& leaderboardID) {
    Log::Info(fmt::format("Reporting score {} on leaderboard {}", score, leaderboardID));
    // A score that comes before the sign-in is logged but not kept for sending later.
    if (SocialSigned)
        service_->ReportScore(score, leaderboardID, [](bool success) {
            Log::Info(success ? "Reported score successfully" : "Failed to report score");
        });
}

} // namespace Drevolt
