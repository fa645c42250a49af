#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/base/maths.h"
#include "engine/render/bitmap.h"

namespace Engine {

class GpuTexture;

enum class Mipmaps { No, Yes };

/// A picture that can be drawn with. Its coordinates run from (0, 0) at the bottom left to (1, 1).
///
///     Texture& atlas = CreateAsset<Texture>(Bitmap(512, 512), Mipmaps::No);
class Texture : public Asset {
public:
    Texture();
    explicit Texture(Bitmap pixels, Mipmaps mipmaps = Mipmaps::Yes);
    ~Texture() override;

    /// In pixels.
    virtual int Width() const { return m_pixels.Width(); }
    virtual int Height() const { return m_pixels.Height(); }

    virtual const Bitmap& Pixels() const { return m_pixels; }
    /// What is changed through this, its size included, shows the next time the texture is drawn with.
    Bitmap& EditPixels();

    /// For the renderer; needs `Graphics`.
    virtual GpuTexture& OnGpu() const;

protected:
    mutable Bitmap m_pixels;

private:
    REFLECTED(Texture);

    Mipmaps m_mipmaps = Mipmaps::Yes;
    mutable bool m_changed = true;
    mutable std::unique_ptr<GpuTexture> m_gpu;
};

}  // namespace Engine
