// Signing the player in to a social service, and reporting scores to its leaderboards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/scene/component.h"

namespace Drevolt {

/// Answers come on the main thread, in a later frame.
class SocialService {
public:
    struct User {
        std::string name;
        std::string id;
        bool underage = false;
    };

    virtual ~SocialService() = default;
    /// No user means that signing in failed.
    virtual void Authenticate(std::function<void(std::optional<User>)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboard, std::function<void(bool)> done) = 0;
};

/// Signs in whoever plays on this device, and keeps the run's best score on each board.
class LocalSocialService : public SocialService {
public:
    void Authenticate(std::function<void(std::optional<User>)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboard, std::function<void(bool)> done) override;

    std::map<std::string, std::int64_t> bestScores;
};

class LeaderBoards : public Component {
public:
    static inline Ref<LeaderBoards> _Instances; ///< the one instance NOLINT(bugprone-reserved-identifier)

    explicit LeaderBoards(std::shared_ptr<SocialService> service) : service_(std::move(service)) {}

    bool SocialSigned = false;

    /// Skipped unless the player is signed in.
    void ReportScore(std::int64_t score, const std::string& leaderboardID);

private:
    void OnCreate() override { _Instances = this; }
    void OnStart() override;
    void OnAuthenticated(const std::optional<SocialService::User>& user);

    std::shared_ptr<SocialService> service_;
};

} // namespace Drevolt
