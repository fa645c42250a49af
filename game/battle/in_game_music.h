#pragma once

#include "engine/core.h"

/// What the battle music follows of the player ship.
class IThreatenedShip {
public:
    virtual ~IThreatenedShip() = default;
    /// Health points left.
    virtual float Health() const = 0;
    /// The share of its health lost, 0 to 1.
    virtual float NormalisedDamage() const = 0;
};

/// Chooses the battle music from the threat to the player ship: calm, cautious once it is hit, danger once it is badly
/// hit. The threat falls a step at a time when nothing happens, and to calm when every enemy ship is destroyed.
///
/// The battle controller and the fleet manager report to it through the `Handle` calls.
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
    void HandlePlayerShipDamaged();
    /// An enemy ship destroyed, with how many of the fleet's enemy ships are now destroyed.
    void HandleEnemyShipDestroyed(int destroyed, int enemyShips);

private:
    REFLECTED(InGameMusic);
    void Start() override;
    void Update() override;
    void PlayClip(std::string_view clip);

    std::string m_currentPlaylist;
    float m_minCaustiousTime = 10;  ///< Seconds that a new threat holds before it may fall.
    float m_damagerHealth = 0.25f;
    bool m_battleStarted = false;
    Ref<IThreatenedShip> m_playerShip;
    float m_threatTimer = 0;
    int m_threat = 0;
};
