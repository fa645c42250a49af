/*
 * Decodes Ogg Vorbis from memory through stb_vorbis, a stretch at a time from where the last read
 * ended.
 */
#include "engine/audio/private/decoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/base/containers.h"
#include "engine/base/maths.h"

namespace Engine {

Decoder::Decoder(std::shared_ptr<const std::string> bytes)
    : m_bytes(std::move(bytes)), m_stream(nullptr, &stb_vorbis_close) {
    int error = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(m_bytes->data());
    // The stream reads straight from these bytes without a copy, so `m_bytes` must outlive it. The
    // order of the members sees to that: the stream is declared last and closed first.
    m_stream.reset(stb_vorbis_open_memory(data, CountOf(*m_bytes), &error, nullptr));
}

float Decoder::Length() const { return m_stream ? stb_vorbis_stream_length_in_seconds(m_stream.get()) : 0; }
int Decoder::Rate() const { return static_cast<int>(stb_vorbis_get_info(m_stream.get()).sample_rate); }
bool Decoder::IsStereo() const { return stb_vorbis_get_info(m_stream.get()).channels > 1; }

std::vector<short> Decoder::Read(float seconds, int channels) {
    std::vector<short> samples(std::size_t(CeilToInt(seconds * Rate())) * channels);
    // The call takes the room in samples but returns frames. A quarter of a second of stereo at
    // 44100 Hz has room for 22050 samples, and gives 11025 frames when none are missing.
    const int frames =
        stb_vorbis_get_samples_short_interleaved(m_stream.get(), channels, samples.data(), CountOf(samples));
    samples.resize(std::size_t(frames) * channels);
    return samples;
}

void Decoder::Rewind() { stb_vorbis_seek_start(m_stream.get()); }

}  // namespace Engine
