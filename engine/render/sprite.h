#pragma once

#include <filesystem>

#include "engine/render/texture.h"

namespace Engine {

/// A texture that knows how large it is meant to be shown and how it stretches. Every PNG file loads as one.
class Sprite final : public Texture {
public:
    /// The edges that keep their size when the sprite is sliced, in the units of `Size`.
    struct Border {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;

        bool operator==(const Border&) const = default;
    };

    Sprite() = default;
    Sprite(Bitmap pixels, const Border& border, float scale = 1);
    /// A damaged file gives a chequered stand-in.
    static std::unique_ptr<Asset> Import(const std::filesystem::path& file, Problems& problems);

    int Width() const override { return m_undecoded.empty() ? Texture::Width() : m_fileSize.x; }
    int Height() const override { return m_undecoded.empty() ? Texture::Height() : m_fileSize.y; }
    const Bitmap& Pixels() const override;

    /// Its natural size, in canvas units.
    Vector2 Size() const { return Vector2(Width(), Height()) / m_scale; }
    /// Pixels per canvas unit.
    float Scale() const { return m_scale; }
    const Border& GetBorder() const { return m_border; }

private:
    REFLECTED(Sprite);
    void Check(ContentCheck&) const override;
    bool Decode() const;

    Border m_border;
    float m_scale = 1;
    glm::ivec2 m_fileSize;
    mutable std::filesystem::path m_undecoded;  ///< Most runs never draw most pictures, so decoding waits.
};

}  // namespace Engine
