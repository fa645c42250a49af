#pragma once

#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace Engine {

/// Reads the samples of an Ogg Vorbis file in order. A file that it cannot open has no length, and nothing else of it
/// may be asked.
class Decoder {
public:
    explicit Decoder(std::shared_ptr<const std::string> bytes);

    float Length() const;
    int Rate() const;
    bool IsStereo() const;

    /// The next `seconds`, mixed to that many interleaved channels: fewer at the end, or at damage.
    std::vector<short> Read(float seconds, int channels);
    void Rewind();

private:
    std::shared_ptr<const std::string> m_bytes;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> m_stream;
};

}  // namespace Engine
