#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound_name.h"
#include "engine/base/maths.h"

namespace Engine {

/// What playing a sound group began.
struct PlayedSound {
    std::string variation;
    float length = 0;  ///< Seconds, at the pitch that it plays at.
    bool loops = false;
    int voice = 0;  ///< For `Audio::Stop`.
};

/// The audio manager. It is always there, runs on real time, and answers the same with or without a device. Its names
/// are those of "Settings/Audio": an unknown one logs a warning, and without that file every call does nothing.
namespace Audio {

/// Plays one variation of a group. None when there is nothing to play.
std::optional<PlayedSound> Play(std::string_view group, float volume = 1, float delay = 0);
/// The same from a point of the world, as the main camera hears it.
std::optional<PlayedSound> PlayAt(std::string_view group, const Vector3& position, float volume = 1);
/// Fades the sound out quickly. Harmless when it has ended.
void Stop(const PlayedSound& sound);
/// Sounds, delayed sounds and music. The playlist stays the current one.
void StopAll();
/// How many of that group's sounds are playing now: begun, not yet over and not fading out.
int Sounding(std::string_view group);

float BusVolume(std::string_view bus);
/// Ends a fade of that bus.
void SetBusVolume(std::string_view bus, float volume);
void FadeBus(std::string_view bus, float volume, float seconds);
/// Over all buses and the music.
float MasterVolume();
void SetMasterVolume(float volume);

/// Makes the playlist the current one, and plays its opening clip.
void StartPlaylist(std::string_view playlist);
/// Fades over to a clip of the current playlist, which then loops. One that can still be heard plays on.
void TriggerPlaylistClip(std::string_view clip);
/// The volume is that of whichever playlist is current, now or later.
void FadePlaylist(float volume, float seconds);
float PlaylistVolume();
/// Empty when there is none.
std::string CurrentPlaylist();
std::string CurrentPlaylistClip();

}  // namespace Audio
}  // namespace Engine
