#include "game/battle/the_game.h"

#include "engine/reflection/reflect.h"
#include "game/battle/objectives/objective_data.h"
#include "game/items/base_item.h"

REFLECT(TheGame, StateBehaviour) {}

void TheGame::Awake() {
    StateBehaviour::Awake();
    *s_instance = this;
}

ObjectiveData* TheGame::CurrentObjectiveData() const {
    return m_objectiveIndex >= 0 && m_objectiveIndex < CountOf(m_objectiveData)
               ? m_objectiveData[m_objectiveIndex].Get()
               : nullptr;
}

void TheGame::RewardItem(BaseItem& item, float delay) { StartRoutine(AddRewardItem(&item, delay)); }

Routine TheGame::AddRewardItem(Ref<BaseItem> item, float delay) {
    co_await Seconds(delay);
    if (item) m_rewardItems.push_back(item);
    co_await NextFrame();
}

bool TheGame::RequestBattleStart() {
    SetObjectiveTimePaused(false);
    OnBattleStarted();
    return true;
}
