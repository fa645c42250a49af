/*
 * Connects the states of a state machine and the game's static report calls to the games service.
 * The states sign the player in or open a BestsSheet with what the service holds, and the result
 * of a sign-in is written to the global data store for the screens. Reports go through the
 * instance set in Awake, whose rows turn the game's ids into the service's. Without that instance
 * or a matching row a report is dropped silently.
 */
#include "game/reporting/social_flow.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/ui/localisation/language_sheet.h"
#include "framework/ui/localisation/localization.h"
#include "game/progress/data_access.h"
#include "game/reporting/bests_sheet.h"
#include "services/games/games.h"

REFLECT(SocialFlow, StateBehaviour) { FIELD(m_platformIds); }

REFLECT(SocialFlow::AchievementPlatformId) {
    FIELD(Id);
    FIELD(AppleId);
    FIELD(GoogleId);
    FIELD(AmazonId);
    FIELD(Steps);
}

namespace {

WorldLocal<Ref<SocialFlow>> s_instance;

// Without a global store there is nothing to update, and the result is dropped.
void ShowAuthenticated(bool signedIn) {
    if (UIGlobalDataStore* store = DataAccess::GlobalData()) store->SetSocialAuthenticated(signedIn);
}

/// An achievement's or a score's name in the player's language; an id without one is shown with blanks for its
/// underscores.
std::string BestName(const std::string& id) {
    // The sheet itself may be missing, in which case every id takes the fallback: "ship_mates" is
    // shown as "ship mates".
    const Kestrune::LanguageSheet* names = Kestrune::Localization::GetSheet("honours");
    return names && names->Has(id) ? names->Item(id) : ReplaceAll(id, "_", " ");
}

void ShowAchievements() {
    std::vector<std::string> lines;
    for (const auto& [id, percentage] : Services::Games().Achievements())
        lines.push_back(Kestrune::Localization::Format("id_achievement_line;honours", BestName(id), percentage));
    BestsSheet::Show(Kestrune::Localization::Get("id_achievements;menus"), lines);
}

void ShowScores() {
    std::vector<std::string> lines;
    for (const auto& [id, score] : Services::Games().Scores())
        lines.push_back(Kestrune::Localization::Format("id_score_line;honours", BestName(id), score));
    BestsSheet::Show(Kestrune::Localization::Get("id_leaderboards;menus"), lines);
}

/// Lists what the service keeps for a player who is signed in; otherwise tries to sign in.
void ShowOrSignIn(void (*show)()) {
    Services::IGames& games = Services::Games();
    // Without a local user there is nobody to sign in, so the request ends here.
    if (!games.HasLocalUser()) return;
    if (games.IsSignedIn()) {
        ShowAuthenticated(true);
        show();
    } else {
        // The answer only updates the store through OnAuthenticated. The list is not opened
        // afterwards, so the player has to ask for it again.
        games.SignIn(&SocialFlow::OnAuthenticated);
    }
}

}  // namespace

// Shows the present sign-in status at once, then starts a sign-in if one is due. The exit is
// requested without waiting for the answer, which arrives later in OnAuthenticated.
class SocialFlow::state_SignIn final : public State<SocialFlow> {
    STATE(state_SignIn) { EXITS("exit"); }
    void Enter() override {
        Services::IGames& games = Services::Games();
        const bool signedIn = games.HasLocalUser() && games.IsSignedIn();
        ShowAuthenticated(signedIn);
        if (games.HasLocalUser() && !signedIn && Owner() && !Owner()->m_attemptedThisSession)
            games.SignIn(&SocialFlow::OnAuthenticated);
        RequestExit("exit");
    }
    void Exit() override {
        // Set on leaving, after Enter has tested it, so the first visit can still try. Without a
        // local user it stays false, and a later visit may try once there is one.
        if (Services::Games().HasLocalUser() && Owner()) Owner()->m_attemptedThisSession = true;
    }
};

class SocialFlow::state_ShowAchievements final : public State<SocialFlow> {
    STATE(state_ShowAchievements) { EXITS("exit"); }
    void Enter() override {
        ShowOrSignIn(&ShowAchievements);
        RequestExit("exit");
    }
};

class SocialFlow::state_ShowLeaderboards final : public State<SocialFlow> {
    STATE(state_ShowLeaderboards) { EXITS("exit"); }
    void Enter() override {
        ShowOrSignIn(&ShowScores);
        RequestExit("exit");
    }
};

// Declares no exits and requests none.
class SocialFlow::state_SignOut final : public State<SocialFlow> {
    STATE(state_SignOut) { EXITS(); }
};

void SocialFlow::Awake() { *s_instance = this; }

// Activates the service, with true in debug builds and false in release ones, and clears the mark
// of an earlier attempt.
void SocialFlow::Start() {
#ifdef NDEBUG
    Services::Games().Activate(false);
#else
    Services::Games().Activate(true);
#endif
    m_attemptedThisSession = false;
}

void SocialFlow::OnDestroy() {
    // Clears the instance only if it is still this one, so that a flow that woke later keeps its
    // place.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

// The first row with the id wins if there are several. The pointer leads into m_platformIds and
// holds only as long as that list is unchanged.
const SocialFlow::AchievementPlatformId* SocialFlow::Find(AchievementID id) const {
    const auto row = std::ranges::find(m_platformIds, id, &AchievementPlatformId::Id);
    return row == m_platformIds.end() ? nullptr : &*row;
}

// With 20 steps in the row, 5 achieved give 25 %. 30 would give 150 %, which
// ReportProgressInternal cuts to 100. The sign-in is checked further on, in ReportPercentage.
void SocialFlow::ReportProgress(AchievementID id, int steps_achieved, Callback callback) {
    const SocialFlow* flow = s_instance->Get();
    if (!flow) return;
    const AchievementPlatformId* row = flow->Find(id);
    // A row without steps has no 100 %, so nothing can be said of it.
    if (!row || row->Steps <= 0) return;
    ReportPercentage(id, static_cast<float>(steps_achieved) * 100.0f / static_cast<float>(row->Steps),
                     std::move(callback));
}

void SocialFlow::ReportPercentage(AchievementID id, float percentage, Callback callback) {
    if (!s_instance->Get() || !Services::Games().IsSignedIn()) return;
    // An empty std::function throws when it is called, so one that does nothing takes its place.
    if (!callback) callback = &SocialFlow::DefaultCallback;
    ReportProgressInternal(id, percentage, std::move(callback));
}

void SocialFlow::ReportProgressInternal(AchievementID id, float percentage, Callback callback) {
    const SocialFlow* flow = s_instance->Get();
    const AchievementPlatformId* row = flow ? flow->Find(id) : nullptr;
    if (!row) return;
    Services::Games().ReportProgress(row->GoogleId, std::clamp(percentage, 0.0f, 100.0f), std::move(callback));
}

// Leaderboards share the table of rows with the achievements. Steps is not looked at here, so a
// row with 0 steps can still carry a score.
void SocialFlow::ReportScore(AchievementID leaderboard, int score, Callback callback) {
    const SocialFlow* flow = s_instance->Get();
    if (!flow || !Services::Games().IsSignedIn()) return;
    const AchievementPlatformId* row = flow->Find(leaderboard);
    if (!row) return;
    if (!callback) callback = &SocialFlow::DefaultCallback;
    Services::Games().ReportScore(static_cast<std::int64_t>(score), row->GoogleId, std::move(callback));
}

// Needs no flow, so an answer that comes after the flow has gone still reaches the store.
void SocialFlow::OnAuthenticated(bool success) { ShowAuthenticated(success); }
