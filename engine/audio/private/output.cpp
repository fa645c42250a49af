/*
 * Plays clips through OpenAL. An `Output` owns the device, its context and the buffers of short
 * clips, which its sources share; a `Source` plays one voice, and a long clip streams through a
 * ring of small chunks of its own. `Source::Update` must be called each frame, as it starts the
 * sound, refills the stream and tells when it is over. Sources must be destroyed before their
 * output.
 */
#include "engine/audio/private/output.h"

#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <cstddef>
#include <utility>

#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/containers.h"

namespace Engine {
namespace {

constexpr int LoopbackRate = 44100;
// In seconds. Clips up to this length are decoded whole, once for each output; longer ones are
// streamed.
constexpr float LongestUnstreamed = 3;
/// With `ChunkCount` of them queued, a frame can stall for two seconds before the music does.
constexpr float ChunkSeconds = 0.25f;
// Limits the decoding in one frame to half a second of sound for each source.
constexpr int ChunksPerFrame = 2;

/// On a machine without sound, the libraries below OpenAL would fill the terminal with their complaints.
ALCdevice* OpenDefaultQuietly() {
    // Keeps a copy of the error stream to put back later. If no copy can be made, the device is
    // opened with the messages showing.
    const int terminal = dup(STDERR_FILENO);
    if (terminal < 0) return alcOpenDevice(nullptr);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    return device;
}

// Takes over the device: it is closed if the context fails, and otherwise belongs to the `Output`.
std::unique_ptr<Output> OpenOn(ALCdevice* device, const ALCint* attributes) {
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    // OpenAL calls act on the current context, so this comes before any of them.
    alcMakeContextCurrent(context);
    // The mixer works out the loss over distance itself, and OpenAL must not apply its own on top.
    alDistanceModel(AL_NONE);
    return std::make_unique<Output>(*device, *context);
}

/// False when the decoder had nothing left.
bool Fill(ALuint buffer, Decoder& decoder, float seconds, bool mono) {
    const bool stereo = !mono && decoder.IsStereo();
    const std::vector<short> samples = decoder.Read(seconds, stereo ? 2 : 1);
    if (samples.empty()) return false;
    // OpenAL copies the samples, so the vector may go afterwards. The size is in bytes: 22050
    // samples are 44100.
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 CountOf(samples) * static_cast<int>(sizeof(short)), decoder.Rate());
    return true;
}

}  // namespace

std::unique_ptr<Output> Output::OpenDefault() { return OpenOn(OpenDefaultQuietly(), nullptr); }

std::unique_ptr<Output> Output::OpenLoopback() {
    // Pairs of a key and a value, ended by 0. Stereo floats are what `MixLoopback` makes room for,
    // so the two must change together.
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             LoopbackRate,
                             0};
    return OpenOn(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

Output::~Output() {
    // Buffers are deleted while the context is still current. Then it is released before it is
    // destroyed, and the device closes last.
    for (const auto& [key, buffer] : m_buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(&m_context);
    alcCloseDevice(&m_device);
}

std::vector<float> Output::MixLoopback(float seconds) {
    const int frames = std::max(0, RoundToInt(seconds * LoopbackRate));
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    alcRenderSamplesSOFT(&m_device, samples.data(), frames);
    return samples;
}

ALuint Output::BufferOf(const AudioClip& clip, bool mono) {
    // One clip can need two buffers, since the same stereo file is mixed down when it plays at a
    // position. A new entry is 0, which OpenAL does not use as the name of a real buffer.
    ALuint& buffer = m_buffers[{clip.InstanceId(), mono}];
    if (!buffer) {
        alGenBuffers(1, &buffer);
        Decoder decoder(clip.Bytes());
        Fill(buffer, decoder, clip.Length(), mono);
    }
    return buffer;
}

// Only a single channel can be placed in space.
Source::Source(Output& output, const AudioClip& clip, const Options& options)
    : m_loop(options.loop), m_mono(options.positioned) {
    alGenSources(1, &m_source);
    // Positions count from the listener, as the mixer has already turned them into the camera's
    // space.
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(m_source, AL_PITCH, options.pitch);
    if (clip.Length() <= LongestUnstreamed) {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(output.BufferOf(clip, m_mono)));
        // Looping by OpenAL works for a whole buffer; a stream loops by rewinding in `Refill`.
        alSourcei(m_source, AL_LOOPING, m_loop);
        return;
    }
    m_stream.emplace(clip.Bytes());
    alGenBuffers(ChunkCount, m_chunks.data());
    m_freeChunks.assign(m_chunks.begin(), m_chunks.end());
}

Source::~Source() {
    // The source goes first, because a buffer that is still queued on it cannot be deleted. A
    // short clip's buffer is left alone, as it belongs to the output.
    alDeleteSources(1, &m_source);
    if (m_stream) alDeleteBuffers(ChunkCount, m_chunks.data());
}

ALint Source::Get(ALenum property) const {
    ALint value = 0;
    alGetSourcei(m_source, property, &value);
    return value;
}

bool Source::Update(float gain, const Vector3& direction) {
    alSourcef(m_source, AL_GAIN, gain);
    // An OpenAL listener looks along negative z by default, so z is turned round.
    alSource3f(m_source, AL_POSITION, direction.x, direction.y, -direction.z);
    // Asked first: a stream that ran dry would otherwise play its old chunks again.
    const bool playing = Get(AL_SOURCE_STATE) == AL_PLAYING;
    if (m_stream) Refill();
    if (playing) return true;

    // A stream that stopped goes on if any chunk is queued, so a stall leaves a gap but does not
    // end it. A whole clip is started once: the first call finds `m_started` false and plays, and
    // a later one that finds it stopped reports the end.
    const bool more = m_stream ? CountOf(m_freeChunks) < ChunkCount : !std::exchange(m_started, true);
    if (more) alSourcePlay(m_source);
    return more;
}

void Source::Refill() {
    for (int played = Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
        // Puts the name of the played chunk straight into the new place in the free list.
        alSourceUnqueueBuffers(m_source, 1, &m_freeChunks.emplace_back());
    }
    for (int i = 0; i < ChunksPerFrame && !m_freeChunks.empty(); ++i) {
        if (!Fill(m_freeChunks.back(), *m_stream, ChunkSeconds, m_mono)) {
            if (!m_loop) return;
            // The rewind uses up one of this frame's turns and the next turn fills the chunk. As
            // the turns are counted, a clip that yields no samples cannot keep the loop running.
            m_stream->Rewind();
            continue;
        }
        alSourceQueueBuffers(m_source, 1, &m_freeChunks.back());
        m_freeChunks.pop_back();
    }
}

}  // namespace Engine
