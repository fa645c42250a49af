#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace Engine {

/// One Ogg Vorbis file, held as it is and decoded when it plays. A damaged file gives a clip of no length.
class AudioClip final : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::shared_ptr<const std::string> bytes, float length);

    /// Seconds.
    float Length() const { return m_length; }
    const std::shared_ptr<const std::string>& Bytes() const { return m_bytes; }

private:
    REFLECTED(AudioClip);

    std::shared_ptr<const std::string> m_bytes;
    float m_length = 0;
};

}  // namespace Engine
