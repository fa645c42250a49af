#pragma once

#include "engine/core.h"
#include "game/combat/threatened_ship.h"

class Ship;

/// Chooses the battle music from the threat to the player ship: calm, cautious once it is hit, danger once it is badly
/// hit. The threat falls a step at a time when nothing happens, and to calm when every enemy ship is destroyed.
///
/// It follows the battle controller's and the fleet manager's events from its start, and passes them to the `Handle`
/// calls.
class InGameMusic final : public Component {
public:
    static constexpr std::string_view Playlist = "music_ig";

    int Threat() const { return m_threat; }
    /// Clamped to 0..2. A change plays its music, and holds it a while, only once the battle has started.
    void SetThreat(int threat);
    bool BattleStarted() const { return m_battleStarted; }

    /// Each objective's start.
    void HandleLevelBegins();
    void HandleBattleStarted();
    void HandleBattleComplete();
    void HandlePlayerShipCreated(IThreatenedShip& ship);
    void HandlePlayerShipDamaged(const IThreatenedShip& ship);
    /// An enemy ship destroyed, with how many of the fleet's enemy ships are now destroyed.
    void HandleEnemyShipDestroyed(int destroyed, int enemyShips);

private:
    REFLECTED(InGameMusic);
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void HandleShipCreated(Ship* ship);
    void HandleShipDamaged(Ship* ship);
    void HandleShipDestroyed(Ship* ship);
    void PlayClip(std::string_view clip);

    std::string m_currentPlaylist;
    float m_minCaustiousTime = 10;  ///< Seconds that a new threat holds before it may fall.
    float m_damagerHealth = 0.25f;
    bool m_battleStarted = false;
    Ref<IThreatenedShip> m_playerShip;
    float m_threatTimer = 0;
    int m_threat = 0;
};
