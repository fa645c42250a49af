#pragma once

#include "engine/render/texture.h"

namespace Engine {

class Surface;

/// A texture that a camera draws into. It is clear until then, and stays so where there are no `Graphics`.
class RenderTexture final : public Texture {
public:
    RenderTexture();
    RenderTexture(int width, int height, int antiAliasing = 1);
    ~RenderTexture() override;

    int Width() const override { return std::max(m_width, 1); }
    int Height() const override { return std::max(m_height, 1); }
    /// The least number of samples per pixel; it gets as many as the screen has, if that is more.
    int AntiAliasing() const { return m_antiAliasing; }

    /// Reads back what was last drawn, which waits for the drawing to finish.
    const Bitmap& Pixels() const override;

    // For the renderer; they need `Graphics`.
    GpuTexture& OnGpu() const override;
    Surface& GetSurface() const;

private:
    REFLECTED(RenderTexture);

    int m_width = 256;
    int m_height = 256;
    int m_antiAliasing = 1;
    mutable std::unique_ptr<Surface> m_surface;
};

}  // namespace Engine
