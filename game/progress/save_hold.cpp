/*
 * Keeps one hold on the saves per world: HoldSavesUntilAnswered takes it, and a hook in the Commit
 * phase drops it once it may end.
 */
#include "game/progress/save_hold.h"

#include <memory>

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/world.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/progress/authentication.h"
#include "services/cloud/cloud.h"

using namespace Engine;

namespace {

constexpr double LongestHold = 1;

struct Hold {
    std::shared_ptr<void> saves;
    double since = 0;
};
WorldLocal<Hold> hold;

// Quests that are unavailable or not yet initialised hold nothing back; unsettled ones and a dirty
// owner do.
bool Answered() {
    if (QuestManager::Available() && QuestManager::Instance().Initialised() && !QuestManager::Instance().Settled())
        return false;
    const Kestrune::Authentication* authentication = Kestrune::Authentication::Instance();
    if (!authentication) return true;
    for (const Ref<IDatasetProvider>& owner : authentication->Owners()) {
        if (owner && owner->IsDirty()) return false;
    }
    return true;
}

// Before the saves are written in the same phase. The last frame of a world writes what there is.
const FrameHook releaseHold(
    FramePhase::Commit,
    [] {
        if (!hold->saves) return;
        if (World::IsEnding() || Answered() || Time::Realtime() - hold->since > LongestHold) hold->saves.reset();
    },
    -1);

}  // namespace

void HoldSavesUntilAnswered() {
    // A repeated call keeps the first start time: calls at 0 and 0.9 seconds share one hold, which
    // lapses once more than 1 second has passed.
    if (hold->saves) return;
    hold->saves = Services::HoldSaves();
    hold->since = Time::Realtime();
}
