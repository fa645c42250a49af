#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/private/decoder.h"
#include "engine/base/maths.h"

namespace Engine {

/// An open OpenAL device, and the short clips that have been decoded for it.
class Output {
public:
    /// Both give none when the device cannot be opened.
    static std::unique_ptr<Output> OpenDefault();
    static std::unique_ptr<Output> OpenLoopback();

    /// Takes over both.
    Output(ALCdevice& device, ALCcontext& context) : m_device(device), m_context(context) {}
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    std::vector<float> MixLoopback(float seconds);
    ALuint BufferOf(const AudioClip& clip, bool mono);

private:
    ALCdevice& m_device;
    ALCcontext& m_context;
    std::map<std::pair<std::int64_t, bool>, ALuint> m_buffers;
};

/// One clip sounding on an output, which must outlast it. A long clip is decoded a little in each frame.
class Source {
public:
    struct Options {
        float pitch = 1;
        bool loop = false;
        bool positioned = false;
    };

    Source(Output& output, const AudioClip& clip, const Options& options);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    /// Call it every frame; the first call starts the sound. `direction` is in the listener's space, and zero for a
    /// sound from nowhere. False once it has played out.
    bool Update(float gain, const Vector3& direction);

private:
    static constexpr int ChunkCount = 8;

    ALint Get(ALenum property) const;
    void Refill();

    ALuint m_source = 0;
    bool m_started = false;
    bool m_loop;
    bool m_mono;
    std::optional<Decoder> m_stream;
    std::array<ALuint, ChunkCount> m_chunks{};
    std::vector<ALuint> m_freeChunks;
};

}  // namespace Engine
