/*
 * Times how long a playlist takes to start, together with the world's step that follows, on a
 * loopback device.
 */
#include "engine/audio/audio.h"

#include <benchmark/benchmark.h>

#include "engine/assets/content_folders.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_settings.h"
#include "engine/core.h"
#include "engine/scene/world.h"

namespace {

/// The frame in which the battle music starts.
void MusicStart(benchmark::State& state) {
    World world;
    ContentFolders::Default().Mount();
    if (!AudioSettings::Find() || !Audio::OpenLoopback()) return state.SkipWithError("there is no sound to play");
    for (auto _ : state) {
        Audio::StartPlaylist("music_ig");
        world.Step(1.0f / 60);

        // Stopping the sound and taking a long step, both outside the timing, let each iteration
        // start the music anew.
        state.PauseTiming();
        Audio::StopAll();
        world.Step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(MusicStart)->Unit(benchmark::kMillisecond);

}  // namespace
