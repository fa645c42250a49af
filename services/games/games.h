#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

    /// What the player has reached, by id: the best percentage of each achievement and the best of each score. The
    /// game lists them in a dialog of its own.
    virtual std::map<std::string, double> Achievements() const = 0;
    virtual std::map<std::string, std::int64_t> Scores() const = 0;
};

/// Here the player is signed in once the service is active, signing in asks nothing, and the results are kept in the
/// data folder.
IGames& Games();

}  // namespace Services
