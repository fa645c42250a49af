#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "framework/scripting/trees/node.h"
#include "framework/ui/buttons/button_handler.h"

class SimpleDialogObject;
namespace Kestrune {
class Item;
}

/// Shows the game manager's current reward: a location's unlock message, an item reward's own dialog, or one unlock
/// dialog per item, each with a fanfare. It takes every click while it runs, and ends when the last dialog is closed.
class RewardDialogAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override;
    void StopNode() override;
    /// A tree closed while it runs stops no node, so it takes its dialog down and stops itself.
    void CloseDown() override;

    /// "_clan_" and "_faction_" name the faction of a faction item; any other tag shows as it is, marked.
    std::string TagReplacementHandler(const std::string& tag) const;

private:
    REFLECTED(RewardDialogAction);
    bool HandleButton(std::string_view name, ButtonHandler& button);
    /// False when no item is left to show.
    bool ShowNextItem();

    bool m_closeDialog = false;
    int m_index = 0;
    std::vector<Ref<Kestrune::Item>> m_items;
    Ref<SimpleDialogObject> m_dialogData;
    Ref<Kestrune::Item> m_activeItem;
    bool m_started = false;  ///< Between its start and its stop.
};

/// Marks the current reward processed and takes it off the game manager's queue; it succeeds a tick later, so that a
/// quest poll comes between.
class ProcessRewardAction final : public Kestrune::BT::ActionNode, public IElementDataProvider {
public:
    void Initialise() override;
    void CloseDown() override;
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(ProcessRewardAction);

    int m_delay = 2;
};
