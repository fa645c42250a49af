#include "game/battle/in_game_music.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "game/battle/ambient_sequencer.h"

REFLECT(InGameMusic, Component) {
    FIELD(m_minCaustiousTime);
    FIELD(m_damagerHealth);
}

void InGameMusic::Start() {
    m_battleStarted = false;
    SetThreat(0);
    m_currentPlaylist.clear();
}

void InGameMusic::SetThreat(int threat) {
    const int previous = m_threat;
    m_threat = std::clamp(threat, 0, 2);
    if (m_threat == previous || !m_battleStarted) return;
    static constexpr std::string_view Clips[] = {"happy", "cautious", "danger"};
    PlayClip(Clips[m_threat]);
    m_threatTimer = m_minCaustiousTime;
}

void InGameMusic::PlayClip(std::string_view clip) {
    if (m_currentPlaylist != Playlist) {
        Audio::StartPlaylist(Playlist);
        m_currentPlaylist = Playlist;
    }
    Audio::TriggerPlaylistClip(clip);
}

void InGameMusic::HandleLevelBegins() {
    Audio::FadePlaylist(OptionsMusicVolume(), 1);
    SetThreat(0);
    PlayClip("happy");
}

void InGameMusic::HandleBattleStarted() { m_battleStarted = true; }

void InGameMusic::HandleBattleComplete() {
    m_battleStarted = false;
    Audio::FadePlaylist(0, 2);
    m_currentPlaylist.clear();
}

void InGameMusic::HandlePlayerShipCreated(IThreatenedShip& ship) { m_playerShip = &ship; }

void InGameMusic::HandlePlayerShipDamaged() {
    if (m_threat == 0) {
        SetThreat(1);
    } else if (m_threat == 1 && m_playerShip && m_playerShip->NormalisedDamage() > m_damagerHealth) {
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
