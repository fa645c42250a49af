#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/states/state_behaviour.h"
#include "game/reporting/achievement_id.h"

/// Joins the game to the device's games service: signs the player in once per run, lists the achievements and best
/// scores that the service keeps in a dialog of the game's own, and turns the game's progress and scores into reports
/// under the service's own ids.
class SocialFlow final : public StateBehaviour {
public:
    using Callback = std::function<void(bool success)>;

    /// Tries a sign-in at most once per run.
    class state_SignIn;
    /// Signed in, lists what the service keeps; signed out, starts a sign-in instead.
    class state_ShowAchievements;
    class state_ShowLeaderboards;
    /// Does nothing: the game never signs the player out of the service.
    class state_SignOut;

    /// One achievement or leaderboard under the ids of each games service.
    struct AchievementPlatformId {
        AchievementID Id = AchievementID::achievement_ship_mates;
        std::string AppleId;
        std::string GoogleId;  ///< The one that every report uses.
        std::string AmazonId;
        int Steps = 0;  ///< The progress that makes 100 %.

        const std::string& TextId() const { return GoogleId; }

        REFLECTED_RECORD(AchievementPlatformId);
    };

    // Each does nothing while there is no flow.

    /// As a percentage of the row's `Steps`. A row of no steps reports nothing.
    static void ReportProgress(AchievementID id, int steps_achieved, Callback callback = {});
    /// Only for a player who is signed in. The percentage is kept within 0 to 100.
    static void ReportPercentage(AchievementID id, float percentage, Callback callback = {});
    /// Only for a player who is signed in.
    static void ReportScore(AchievementID leaderboard, int score, Callback callback = {});

    static void OnAuthenticated(bool success);
    static void DefaultCallback(bool) {}
    /// The games service never lists the achievements that it holds, so nothing calls this, and it does nothing.
    static void ProcessAchievementsLoaded(const std::vector<std::string>& /*achievements*/) {}

    const std::vector<AchievementPlatformId>& PlatformIds() const { return m_platformIds; }

private:
    REFLECTED(SocialFlow);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void ReportProgressInternal(AchievementID id, float percentage, Callback callback);
    const AchievementPlatformId* Find(AchievementID id) const;

    std::vector<AchievementPlatformId> m_platformIds;
    bool m_attemptedThisSession = false;
};
