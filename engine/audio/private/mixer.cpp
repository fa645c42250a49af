/*
 * Keeps the list of voices, both sounds and music, and moves them on once a frame. Playing only
 * adds a voice and stopping only fades it; `Advance` does the rest, making its source when it is
 * due, setting its gain and removing it when it is over. Time is counted here and not in the
 * device, so a voice without an output ends as well.
 */
#include "engine/audio/private/mixer.h"

#include "engine/assets/asset_release.h"
#include "engine/base/containers.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Long enough not to click.
constexpr float StopSeconds = 0.15f;

WorldLocal<Mixer> mixer;
const FrameHook advanceMixer(FramePhase::Effects, [] {
    // `IfMade` keeps the hook from making a mixer in a world that has not used one. Unscaled time
    // lets sounds and fades run on while the game is slowed or paused.
    if (Mixer* made = mixer.IfMade()) made->Advance(Time::UnscaledDeltaTime());
});

}  // namespace

void Fader::FadeTo(float target, float seconds) {
    // Written as a test for above 0 so that a target that is not a number becomes 0 as well.
    m_target = target > 0 ? std::min(target, 1.0f) : 0;
    if (seconds > 0) {
        // The rate comes from the distance left: from 1 to 0.25 in 3 seconds is 0.25 a second.
        m_rate = std::abs(m_target - m_level) / seconds;
    } else {
        m_level = m_target;
    }
}

// A sound that streams reads its clip's bytes as it plays.
const AssetHolder playingClips([](std::vector<const Object*>& held) { Mixer::Get().AddPlayingClips(held); });

Mixer& Mixer::Get() { return *mixer; }

void Mixer::AddPlayingClips(std::vector<const Object*>& held) const {
    for (const Voice& voice : m_voices) {
        if (voice.clip) held.push_back(voice.clip.Get());
    }
}

void Mixer::SetOutput(std::unique_ptr<Output> output) {
    // Sources belong to the old output's context and must go before it does. The voices stay, and
    // `Advance` gives them new sources on the next output.
    for (Voice& voice : m_voices) voice.source.reset();
    m_output = std::move(output);
}

std::optional<PlayedSound> Mixer::Play(const SoundGroup& group, float volume, float delay,
                                       const std::optional<Vector3>& position) {
    const AudioClip* clip = ChooseVariation(group);
    if (!clip || clip->Length() <= 0) return std::nullopt;
    // Before the new voice is added, so that it is not counted itself.
    MakeRoomIn(group);
    // A spread of 0.25 gives a pitch from 0.75 to 1.25; at 1.25 a clip of 2 seconds lasts 1.6.
    const float pitch = 1 + m_random.Range(-group.pitchSpread, group.pitchSpread);
    m_voices.push_back({.id = ++m_lastId,
                        .clip = clip,
                        .group = &group,
                        .options = {pitch, group.loop, position.has_value()},
                        .volume = volume * group.volume,
                        .position = position.value_or(Vector3()),
                        .time = -delay,
                        .fader = Fader(1)});
    return PlayedSound{clip->Name(), clip->Length() / pitch, group.loop, m_lastId};
}

/// Never the same one twice running.
const AudioClip* Mixer::ChooseVariation(const SoundGroup& group) {
    const int count = CountOf(group.clips);
    if (count == 0) return nullptr;
    int& last = m_lastVariation[&group];
    // Steps on from the last choice: with 4 clips, last at 2, a step of 3 gives (2 + 3) % 4 = 1. A
    // lone clip gives 0 whatever the step.
    last = (last + m_random.Range(1, count)) % count;
    return group.clips[last];
}

void Mixer::MakeRoomIn(const SoundGroup& group) {
    int playing = 0;
    // Runs from the newest to the oldest and passes over voices that are already fading out. With
    // `voices` at 4 and four playing, the fourth one met is the oldest and fades, which leaves
    // room for one.
    for (auto last = m_voices.rbegin(); last != m_voices.rend(); ++last) {
        Voice& voice = *last;
        if (voice.group != &group || voice.fader.Target() == 0) continue;
        if (++playing >= group.voices) voice.fader.FadeTo(0, StopSeconds);
    }
}

void Mixer::PlayMusic(const AudioClip& clip, const Playlist& list) {
    // This turns down the wanted clip too, if it is playing. The last line turns it up again from
    // the level it has, so it goes on without a break. A clip of no length leaves just the fade to
    // silence.
    for (Voice& voice : m_voices) {
        if (!voice.group) voice.fader.FadeTo(0, list.crossfade);
    }
    if (clip.Length() <= 0) return;
    Voice* voice = FindIf(m_voices, [&](const Voice& each) { return !each.group && each.clip == &clip; });
    if (!voice) {
        voice = &m_voices.emplace_back(
            Voice{.id = ++m_lastId, .clip = &clip, .options = {.loop = true}, .fader = Fader(0)});
    }
    voice->volume = list.volume;
    voice->fader.FadeTo(1, list.crossfade);
}

void Mixer::Stop(int id) {
    Voice* voice = FindIf(m_voices, [id](const Voice& each) { return each.id == id; });
    // A voice without a source has not been heard on a device, so it can drop to 0 at once. Ids
    // start at 1, so a default `PlayedSound` stops nothing.
    if (voice) voice->fader.FadeTo(0, voice->source ? StopSeconds : 0);
}

void Mixer::StopAll() {
    for (const Voice& voice : m_voices) Stop(voice.id);
    playlistClip.clear();
}

int Mixer::Sounding(const SoundGroup& group) const {
    return static_cast<int>(std::ranges::count_if(m_voices, [&](const Voice& voice) {
        return voice.group == &group && !voice.over && voice.time >= 0 && voice.fader.Target() > 0;
    }));
}

void Mixer::Advance(float seconds) {
    // `master` is not moved here, so it has to be set without a fade, as `SetMasterVolume` does.
    for (auto& [name, bus] : buses) bus.Advance(seconds);
    music.Advance(seconds);
    const Camera* camera = Camera::Main();
    for (Voice& voice : m_voices) voice.over = !Advance(voice, seconds, camera ? &camera->GetTransform() : nullptr);
    // Voices are marked first and erased afterwards, since erasing within the loop would shift
    // those still to come.
    std::erase_if(m_voices, [](const Voice& voice) { return voice.over; });
}

bool Mixer::Advance(Voice& voice, float seconds, const Transform* listener) {
    voice.time += seconds;
    voice.fader.Advance(seconds);
    // Both level and target are tested, because new music also begins at level 0 but is on its way
    // up.
    if (!voice.clip || (voice.fader.Level() == 0 && voice.fader.Target() == 0)) return false;
    if (voice.time < 0) return true;
    // Without a device the clock decides: a clip of 3 seconds at pitch 1.5 is over after 2.
    if (!m_output) return voice.options.loop || voice.time * voice.options.pitch < voice.clip->Length();

    const Fader& bus = voice.group ? buses[voice.group->bus.text] : music;
    float gain = voice.volume * voice.fader.Level() * bus.Level() * master.Level();
    Vector3 offset;
    if (voice.options.positioned && listener) {
        offset = listener->InverseTransformDirection(voice.position - listener->Position());
        // With a range of 60 the gain is whole at 30 metres, a half at 120 and a quarter at 240.
        gain *= voice.group->range / std::max(Length(offset), voice.group->range);
    }
    // A position or volume that is not a number ends the voice here, before it reaches the device.
    if (!std::isfinite(gain)) return false;
    if (!voice.source) voice.source = std::make_unique<Source>(*m_output, *voice.clip, voice.options);
    return voice.source->Update(gain, Normalized(offset));
}

}  // namespace Engine
