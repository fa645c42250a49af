// The journey's states that the battle's way in uses: choosing the level to play and noting where the player is.

#include "engine/assets/scene_loading.h"
#include "framework/core/states/state.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/level_quest.h"

namespace {

constexpr std::string_view CoreScene = "01-Core";

/// The campaign's first level, while it waits to be played and needs nothing before it.
LevelQuest* FirstLevel() {
    auto* level = Cast<LevelQuest>(QuestManager::Instance().RootQuest());
    if (!level || level->State() != QuestState::Active || !level->Dependancies.empty()) return nullptr;
    return level;
}

}  // namespace

/// Says whether to go straight into a battle: the level scene that was opened on its own, or the campaign's first
/// level on a first start.
class JourneyManager::state_PlayLevel final : public State<JourneyManager> {
    STATE(state_PlayLevel) { EXITS("yes", "no"); }

    void Enter() override { m_asked = false; }
    void Execute() override {
        if (std::exchange(m_asked, true)) return;
        QuestManager::Instance().Poll();
        TheGame* game = TheGame::Instance();
        if (game && Scenes::Active().Name() != CoreScene) {
            if (SceneRoot* root = SceneRoot::Instance()) {
                game->SetLevel(root->LevelQuest());
                game->SetTestMode(true);
                RequestExit("yes");
                return;
            }
        } else if (game) {
            if (LevelQuest* level = FirstLevel()) {
                game->SetLevel(level);
                RequestExit("yes");
                return;
            }
        }
        RequestExit("no");
    }

    bool m_asked = false;  ///< It decides on its first execution only.
};

/// Notes where the player is now, by the node's "name".
class JourneyManager::state_SetJourneyLocation final : public State<JourneyManager> {
    STATE(state_SetJourneyLocation) {
        EXITS("exit");
        DATA_KEYS("name");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        const std::optional<std::string> name = stateReference()->GetValue("name");
        const std::optional<JourneyLocation> location = name ? ParseEnum<JourneyLocation>(*name, true) : std::nullopt;
        if (!location) {
            Log::Error("{0} names no place of the journey: \"{1}\"", stateReference()->Name(), name.value_or(""));
            return;
        }
        Owner()->SetCurrentLocation(*location);
        RequestExit("exit");
    }
};
