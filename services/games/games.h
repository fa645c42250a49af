#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Services {

/// Achievements and leaderboards. Every callback comes on a later frame, and may be empty.
class IGames {
public:
    using Callback = std::function<void(bool success)>;

    virtual ~IGames() = default;

    virtual void Activate(bool debugLog) = 0;
    /// From activation on.
    virtual bool HasLocalUser() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(Callback done) = 0;

    // Reports need a player who is signed in. Only the best is kept.

    virtual void ReportProgress(const std::string& achievement, double percentage, Callback done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboard, Callback done) = 0;

    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

/// Here the player is signed in once the service is active, signing in asks nothing, and the results are kept in the
/// data folder and listed on a plain screen. There is no
/// table of names, so an id is shown as it is with blanks for its underscores: choose ids such as "Maiden_victory".
IGames& Games();

}  // namespace Services
