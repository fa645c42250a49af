/*
 * Picks the battle music from a threat level of 0 to 2, with one clip for each. Damage to the
 * player's ship raises the level a step at a time, the loss of the last enemy resets it, and
 * Update lowers it once the timer has run out. These changes go through SetThreat, which plays a
 * clip only between HandleBattleStarted and HandleBattleComplete.
 */
#include "game/battle/in_game_music.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "game/battle/ambient_sequencer.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"

REFLECT(InGameMusic, Component) {
    FIELD(m_minCaustiousTime);
    FIELD(m_damagerHealth);
}

void InGameMusic::Start() {
    if (TheGame* game = TheGame::Instance()) {
        game->OnLevelBegins.Add(this, &InGameMusic::HandleLevelBegins);
        game->OnBattleStarted.Add(this, &InGameMusic::HandleBattleStarted);
        game->OnBattleComplete.Add(this, &InGameMusic::HandleBattleComplete);
    }
    if (ShipManager::Available()) {
        ShipManager& fleet = ShipManager::Instance();
        fleet.OnShipDamaged.Add(this, &InGameMusic::HandleShipDamaged);
        fleet.OnShipDestroyed.Add(this, &InGameMusic::HandleShipDestroyed);
        fleet.OnCreateShip.Add(this, &InGameMusic::HandleShipCreated);
    }
    m_battleStarted = false;
    SetThreat(0);
    m_currentPlaylist.clear();
}

void InGameMusic::OnDestroy() {
    if (TheGame* game = TheGame::Instance()) {
        game->OnLevelBegins.RemoveAll(this);
        game->OnBattleStarted.RemoveAll(this);
        game->OnBattleComplete.RemoveAll(this);
    }
    if (ShipManager::Available()) {
        ShipManager& fleet = ShipManager::Instance();
        fleet.OnShipDamaged.RemoveAll(this);
        fleet.OnShipDestroyed.RemoveAll(this);
        fleet.OnCreateShip.RemoveAll(this);
    }
}

void InGameMusic::HandleShipCreated(Ship* ship) {
    if (ship && ship == ShipManager::Instance().PlayerShip()) HandlePlayerShipCreated(*ship);
}

void InGameMusic::HandleShipDamaged(Ship* ship) {
    if (ship && ship == ShipManager::Instance().PlayerShip()) HandlePlayerShipDamaged(*ship);
}

void InGameMusic::HandleShipDestroyed(Ship* ship) {
    // The player's own ship is ignored, and at threat 0 there is nothing to calm.
    if (!ship || ship == static_cast<IThreatenedShip*>(m_playerShip.Get()) || m_threat <= 0) return;
    const auto& enemies = ShipManager::Instance().EnemyShips();
    if (!enemies) return;
    // A ship counts from the fleet's report of it, before it has sunk.
    const auto destroyed = std::ranges::count_if(*enemies, [ship](const Ref<Ship>& each) {
        if (!each) return false;
        const Destructable* hull = each->GetDestructable();
        return each == ship || each->Destroyed() || (hull && hull->Health() <= 0);
    });
    // With 3 enemies, 2 sunk earlier and 1 reported now, 3 of 3 are passed on and the music calms.
    HandleEnemyShipDestroyed(static_cast<int>(destroyed), static_cast<int>(enemies->size()));
}

// The clamp lets Update ask for a step below 0: -1 becomes 0, equals the previous level and
// returns without touching the clip or the timer. A real change in battle restarts the timer, so
// falling from 2 to 0 through Update takes two full waits.
void InGameMusic::SetThreat(int threat) {
    const int previous = m_threat;
    m_threat = std::clamp(threat, 0, 2);
    if (m_threat == previous || !m_battleStarted) return;
    static constexpr std::string_view Clips[] = {"happy", "cautious", "danger"};
    PlayClip(Clips[m_threat]);
    m_threatTimer = m_minCaustiousTime;
}

void InGameMusic::PlayClip(std::string_view clip) {
    // The playlist is started only when it is not the current one; HandleBattleComplete clears the
    // name so that the next clip starts it afresh.
    if (m_currentPlaylist != Playlist) {
        Audio::StartPlaylist(Playlist);
        m_currentPlaylist = Playlist;
    }
    Audio::TriggerPlaylistClip(clip);
}

void InGameMusic::HandleLevelBegins() {
    Audio::FadePlaylist(OptionsMusicVolume(), 1);
    SetThreat(0);
    // SetThreat plays nothing before the battle has started, so the calm clip is triggered
    // directly.
    PlayClip("happy");
}

void InGameMusic::HandleBattleStarted() { m_battleStarted = true; }

void InGameMusic::HandleBattleComplete() {
    m_battleStarted = false;
    Audio::FadePlaylist(0, 2);
    m_currentPlaylist.clear();
}

void InGameMusic::HandlePlayerShipCreated(IThreatenedShip& ship) { m_playerShip = &ship; }

void InGameMusic::HandlePlayerShipDamaged(const IThreatenedShip& ship) {
    // One hit raises the threat by one level at most, so even heavy damage from calm passes
    // through level 1.
    if (m_threat == 0) {
        SetThreat(1);
    } else if (m_threat == 1 && ship.NormalisedDamage() > m_damagerHealth) {
        SetThreat(2);
    }
}

void InGameMusic::HandleEnemyShipDestroyed(int destroyed, int enemyShips) {
    if (m_threat > 0 && destroyed >= enemyShips) SetThreat(0);
}

void InGameMusic::Update() {
    if (!m_battleStarted) return;
    m_threatTimer -= Time::DeltaTime();
    if (m_threatTimer < 0 && m_playerShip && m_playerShip->Health() > m_damagerHealth) SetThreat(m_threat - 1);
}
