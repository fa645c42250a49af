/*
 * Saves which trigger rewards have been shown as a bit mask in a small JSON packet, and restores
 * the flags from it. AwardQuest passes its own reward list to ShownRewards for both. Bits go by
 * position, so reordering the rewards changes what an existing save means.
 */
#include "framework/scripting/quests/base_quest.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"

namespace {

// The remainder is taken before the shift: index 3 gives 8, and index 33 gives 2, as index 1 does.
// Shifting an unsigned 1 lets index 31 reach the top bit.
int BitOf(int index) { return static_cast<int>(1u << index % AwardQuest::MaxRewards); }

}  // namespace

REFLECT(AwardQuest::SavePacket) { FIELD(processed); }

REFLECT(BaseQuest, Quest) {
    FIELD(m_uniqueId);
    FIELD(m_editorLocked);
    FIELD(Expand);
}

REFLECT(AwardQuest, BaseQuest) { FIELD(m_deferSave); }

std::string ShownRewards::Write(const std::vector<Ref<QuestReward>>& rewards) {
    AwardQuest::SavePacket packet;
    for (int i = 0; i < CountOf(rewards); ++i) {
        // An empty entry counts as shown. Shown, not shown, empty gives 1 + 4 = 5.
        if (!rewards[i] || rewards[i]->Processed()) packet.processed |= BitOf(i);
    }
    return Json::Write(packet);
}

void ShownRewards::Read(std::string_view json, const std::vector<Ref<QuestReward>>& rewards, const Quest& quest) {
    AwardQuest::SavePacket packet;
    if (!json.empty() && !Json::Overwrite(json, packet)) {
        Log::Warning("The saved data of quest {0} is unreadable", quest.Name());
        packet = {};  // A packet that breaks off may have been read in part.
    }
    // Every flag is written, cleared ones too, so nothing remains from before the load.
    for (int i = 0; i < CountOf(rewards); ++i) {
        if (rewards[i]) rewards[i]->SetProcessed(packet.processed & BitOf(i));
    }
}

void AwardQuest::Check(ContentCheck& check) const {
    BaseQuest::Check(check);
    if (CountOf(TriggerRewards) > MaxRewards)
        check.Problem("an award quest has at most {0} trigger rewards", MaxRewards);
}

std::optional<std::string> AwardQuest::Save() const { return ShownRewards::Write(TriggerRewards); }

void AwardQuest::Load(std::string_view json) { ShownRewards::Read(json, TriggerRewards, *this); }
