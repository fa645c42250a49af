#pragma once

#include "framework/ui/binding/data_store.h"

/// The statistics screen: a selection of the player's lifetime counters as texts, copied each time the screen shows.
class GameStatsViewModel final : public Component, public Kestrune::IDataStore, public Kestrune::IDataCreator {
public:
    NOTIFYING(std::string, GemsEarned, m_gemsEarned);
    NOTIFYING(std::string, CoinsEarned, m_coinsEarned);
    NOTIFYING(std::string, NumMissions, m_numMissions);
    NOTIFYING(std::string, MissionsWon, m_missionsWon);
    NOTIFYING(std::string, MissionsLost, m_missionsLost);
    NOTIFYING(std::string, TotalDestruction, m_totalDestruction);
    NOTIFYING(std::string, ShipsDestroyed, m_shipsDestroyed);
    NOTIFYING(std::string, BuildingsFlattened, m_buildingsFlattened);
    NOTIFYING(std::string, ShotsFired, m_shotsFired);
    NOTIFYING(std::string, ShotsHit, m_shotsHit);
    /// Left for the screen to fill, or to leave empty.
    NOTIFYING(std::string, ShotsMissed, m_shotsMissed);
    /// The share of the shots that hit, in whole percent, cut off: "77%".
    NOTIFYING(std::string, ShotsAccuracy, m_shotsAccuracy);

    /// From a `GameStats`; anything else changes nothing.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}

private:
    REFLECTED(GameStatsViewModel);
    void OnEnable() override;
};
