#pragma once

#include "framework/scripting/trees/node.h"

class LocationQuest;
class UITavernDataStore;

/// Tours the world map's camera over its locations, unlocked and flagged for the tour, until the tree stops it; then
/// the map is as it was.
class ClansIntroAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override;
    void StopNode() override;
    /// A tree closed during the tour stops no node, so it stops itself.
    void CloseDown() override;

private:
    REFLECTED(ClansIntroAction);
    void ShowLocation(LocationQuest* location);

    std::vector<Ref<LocationQuest>> m_locations;
    float m_panTime = 2;   ///< Seconds of the blend to each location.
    float m_holdTime = 1;  ///< Seconds at each location.
    bool m_loopCameras = false;
    Ref<UITavernDataStore> m_tavernData;
    int m_index = 0;
    float m_timer = 0;
    Ref<LocationQuest> m_currentLocation;
    bool m_started = false;  ///< Between its start and its stop.
};

/// Selects on the tavern map the first location of a tier: the location's own, or the player's.
class SelectLocationAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override {}

private:
    REFLECTED(SelectLocationAction);

    Ref<LocationQuest> m_location;
    bool m_showPreviousTier = false;  ///< The tier below.
    Ref<UITavernDataStore> m_tavernData;
};
