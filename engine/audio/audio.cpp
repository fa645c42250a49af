/*
 * Turns the names that game code uses into the groups, playlists and faders that the mixer works
 * with. Each lookup goes to the settings asset, and what is found is handed to the one `Mixer` of
 * the world. The state lives in that mixer: the bus levels, the current playlist and its clip.
 */
#include "engine/audio/audio.h"

#include "engine/audio/private/mixer.h"
#include "engine/base/containers.h"
#include "engine/base/log.h"

namespace Engine::Audio {
namespace {

// Silent without the settings, since otherwise each call in a project without audio would log.
void WarnOfUnknown(std::string_view kind, std::string_view name) {
    if (AudioSettings::Find()) Log::Warning("{0} has no {1} \"{2}\"", AudioSettings::Path, kind, name);
}

// The member pointer picks the table, so sounds and playlists share one lookup. An empty name
// finds nothing and logs nothing, which lets a caller leave a sound unset.
template <class T>
const T* FindIn(std::map<std::string, T> AudioSettings::*table, std::string_view kind, std::string_view name) {
    const AudioSettings* settings = AudioSettings::Find();
    const T* found = settings ? FindValue(settings->*table, std::string(name)) : nullptr;
    if (!found && !name.empty()) WarnOfUnknown(kind, name);
    return found;
}

Fader& Bus(std::string_view name) {
    const AudioSettings* settings = AudioSettings::Find();
    if (settings && !Contains(settings->Buses, name)) WarnOfUnknown("bus", name);
    // The first use of a name makes its fader, at full volume. That holds for an unknown bus too,
    // so the callers have a fader to read or set in any case.
    return Mixer::Get().buses[std::string(name)];
}

}  // namespace

std::optional<PlayedSound> Play(std::string_view name, float volume, float delay) {
    const SoundGroup* group = FindIn(&AudioSettings::Sounds, "sound", name);
    return group ? Mixer::Get().Play(*group, volume, delay, std::nullopt) : std::nullopt;
}

std::optional<PlayedSound> PlayAt(std::string_view name, const Vector3& position, float volume) {
    const SoundGroup* group = FindIn(&AudioSettings::Sounds, "sound", name);
    return group ? Mixer::Get().Play(*group, volume, 0, position) : std::nullopt;
}

void Stop(const PlayedSound& sound) { Mixer::Get().Stop(sound.voice); }
void StopAll() { Mixer::Get().StopAll(); }

int Sounding(std::string_view name) {
    const SoundGroup* group = FindIn(&AudioSettings::Sounds, "sound", name);
    return group ? Mixer::Get().Sounding(*group) : 0;
}

float BusVolume(std::string_view bus) { return Bus(bus).Level(); }
void SetBusVolume(std::string_view bus, float volume) { Bus(bus).FadeTo(volume, 0); }
void FadeBus(std::string_view bus, float volume, float seconds) { Bus(bus).FadeTo(volume, seconds); }
float MasterVolume() { return Mixer::Get().master.Level(); }
void SetMasterVolume(float volume) { Mixer::Get().master.FadeTo(volume, 0); }

void StartPlaylist(std::string_view name) {
    const Playlist* playlist = FindIn(&AudioSettings::Playlists, "playlist", name);
    if (!playlist) return;
    // This must come before the clip is triggered, because `TriggerPlaylistClip` looks the clip up
    // in the mixer's current playlist.
    Mixer::Get().playlist = name;
    TriggerPlaylistClip(playlist->opening);
}

void TriggerPlaylistClip(std::string_view name) {
    Mixer& mixer = Mixer::Get();
    const Playlist* playlist = FindIn(&AudioSettings::Playlists, "playlist", mixer.playlist);
    const Ref<AudioClip>* clip = playlist ? FindValue(playlist->clips, std::string(name)) : nullptr;
    // The music that plays and the name of the current clip are left as they were.
    if (!clip) return WarnOfUnknown("clip in the current playlist called", name);
    // The name is kept even if its entry holds no clip; the music then stays as it is.
    mixer.playlistClip = name;
    if (*clip) mixer.PlayMusic(**clip, *playlist);
}

void FadePlaylist(float volume, float seconds) { Mixer::Get().music.FadeTo(volume, seconds); }
float PlaylistVolume() { return Mixer::Get().music.Level(); }
std::string CurrentPlaylist() { return Mixer::Get().playlist; }
std::string CurrentPlaylistClip() { return Mixer::Get().playlistClip; }

}  // namespace Engine::Audio
