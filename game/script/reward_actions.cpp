/*
 * Presents the game manager's current reward and then takes it off the queue, in two separate tree
 * nodes. The dialog node only reads the reward: a click sets a flag, and the next tick acts on it
 * by showing another item or finishing. The processing node records the reward as shown, removes
 * it and holds the tree for two ticks. The dialog node therefore has to run first, as afterwards
 * its reward is no longer the current one.
 */
#include "game/script/reward_actions.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/basic_elements.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "framework/ui/game_extension_methods.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/location_reward.h"
#include "game/items/base_item.h"
#include "game/items/faction.h"
#include "game/progress/game_manager.h"
#include "game/progress/quest_serialization.h"

using enum Kestrune::BT::NodeResult;

REFLECT(RewardDialogAction, Kestrune::BT::ActionNode) {}
REFLECT(ProcessRewardAction, Kestrune::BT::ActionNode) {}

namespace {

QuestReward* CurrentReward() {
    const GameManager* game = GameManager::Instance();
    return game ? game->CurrentReward() : nullptr;
}

void Fanfare() { Audio::Play("FanfareGood", 1); }

/// The group's unlock text of a shop item, or none when the item cannot be shown.
const LocalisationId* UnlockTextOf(const Kestrune::Item* item) {
    const auto* shopItem = Cast<const BaseItem>(item);
    const auto* group = shopItem ? Cast<const BaseGroup>(shopItem->GetItemGroup()) : nullptr;
    return group && !group->UnLockText.m_textId.empty() ? &group->UnLockText : nullptr;
}

}  // namespace

void RewardDialogAction::StartNode() {
    if (m_started) StopNode();  // A tree that is reset starts its nodes again without having stopped them.
    SetResult(Running);
    ButtonHandler::OnButtonClick->Add(this, &RewardDialogAction::HandleButton);
    m_started = true;
    m_index = 0;
    // An empty list is what ends the single dialogs: on their closing click ShowNextItem finds
    // index 0 not below count 0, hides the dialog and returns false.
    m_items.clear();
    m_closeDialog = false;
    m_activeItem = nullptr;
    QuestReward* reward = CurrentReward();
    if (const auto* location = Cast<LocationReward>(reward)) {
        Fanfare();
        const std::string& title = location->TitleId().m_textId;
        BaseDialogs::ShowSimple(SimpleDialogType::Center, Characters::Auto, "Journey",
                                title.empty() ? "id_area_unlocked_title" : title, location->UnLockId().m_textId,
                                {"id_continue"});
    } else if (auto* items = Cast<ItemReward>(reward); items && items->DialogData()) {
        // An item reward's own dialog goes before its items, which then get no dialogs of their
        // own.
        Fanfare();
        BaseDialogs::ShowSimple(*items->DialogData());
    } else if (items && !items->Items().empty()) {
        m_items = items->Items();
        if (!ShowNextItem()) SetResult(Success);
    } else {
        SetResult(Success);
    }
    // Called even when there was nothing to show. As `m_started` is already true, StopNode makes
    // the matching HideBackground call.
    DialogAnimator::ShowBackground();
}

// Leaves `m_index` one past the item shown. With three items of which the first has no unlock
// text, the first call shows item 1 and sets the index to 2, the second shows item 2 and sets it
// to 3, and the third hides the dialog and returns false.
bool RewardDialogAction::ShowNextItem() {
    // An item that cannot be shown is passed over.
    while (m_index < CountOf(m_items) && !UnlockTextOf(m_items[m_index])) ++m_index;
    if (m_index >= CountOf(m_items)) {
        BaseDialogs::HideSimple();
        return false;
    }
    Kestrune::Item* item = m_items[m_index];
    // Only a dialog of this run is taken down; StartNode resets `m_activeItem`, so the first item
    // hides nothing.
    if (m_activeItem) BaseDialogs::HideSimple();
    if (!m_dialogData) m_dialogData = &CreateAsset<SimpleDialogObject>();
    // Set before the dialog is shown, because the tag replacement reads the active item.
    m_activeItem = item;
    m_dialogData->SetData(SimpleDialogType::Center, Characters::Auto, "frontend", "id_unlocked",
                          UnlockTextOf(item)->m_textId, {"id_continue"});
    m_dialogData->TagReplacement = [this](const std::string& tag) { return TagReplacementHandler(tag); };
    m_dialogData->item = item;
    Fanfare();
    BaseDialogs::ShowSimple(*m_dialogData);
    ++m_index;
    return true;
}

void RewardDialogAction::TickNode() {
    // Reading the flag also clears it, so several clicks between two ticks close one dialog.
    if (!std::exchange(m_closeDialog, false)) return;
    if (!ShowNextItem()) SetResult(Success);
}

void RewardDialogAction::StopNode() {
    ButtonHandler::OnButtonClick->Remove(this, &RewardDialogAction::HandleButton);
    // The exchange keeps the background calls paired: a second stop does not hide it again.
    if (std::exchange(m_started, false)) DialogAnimator::HideBackground();
}

void RewardDialogAction::CloseDown() {
    // A node that is not running must not hide a dialog that some other code has up.
    if (!m_started) return;
    BaseDialogs::HideSimple();
    StopNode();
}

// Returns true for every button, but only "button0" and "back" ask for the dialog to close.
bool RewardDialogAction::HandleButton(std::string_view name, ButtonHandler&) {
    if (GameExtensionMethods::IsButton(name, "button0") || GameExtensionMethods::IsButton(name, "back"))
        m_closeDialog = true;
    return true;
}

std::string RewardDialogAction::TagReplacementHandler(const std::string& tag) const {
    if (tag == "_clan_" || tag == "_faction_") {
        if (const auto* faction = Cast<FactionItem>(m_activeItem.Get()))
            return Kestrune::Localization::Get(faction->Name(), "factions");
    }
    // Also reached by the two faction tags when the active item is no faction item: "_clan_" then
    // gives "##_clan_##".
    return "##" + tag + "##";
}

void ProcessRewardAction::Initialise() {
    QuestManager::Instance().RegisterElementDataProvider<RequirementTriggerAwardsProcessed>(*this);
}

void ProcessRewardAction::CloseDown() {
    if (QuestManager::Available()) QuestManager::Instance().RemoveElementDataProvider(*this);
}

void ProcessRewardAction::StartNode() {
    if (GameManager* game = GameManager::Instance(); game && game->CurrentReward()) {
        // The record needs the reward while it is still current, so it comes before the removal.
        QuestSerialization::RewardShown(*game->CurrentReward());
        game->RemoveCurrentReward();
        SetHasUpdated(true);
    }
    // Without a reward nothing is flagged as updated, but the node still waits out its delay.
    SetResult(Running);
    m_delay = 2;
}

void ProcessRewardAction::TickNode() {
    // The test uses the value before the decrement: the first tick sees 2 and leaves 1, the second
    // sees 1 and succeeds.
    if (m_delay-- <= 1) SetResult(Success);
}
