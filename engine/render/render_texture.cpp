/*
 * Makes a surface when one is first asked for and reads its pixels back on request. OnGpu hands
 * out the picture of the same surface that GetSurface returns, so what is drawn there needs no
 * upload.
 */
#include "engine/render/render_texture.h"

#include "engine/reflection/reflect.h"
#include "engine/render/graphics.h"
#include "engine/render/private/gpu_objects.h"

namespace Engine {

REFLECT(RenderTexture, Texture) {
    // In pixels, within what any device can make.
    FIELD_AS(m_width, "width").Range(1, 8192);
    FIELD_AS(m_height, "height").Range(1, 8192);
    FIELD_AS(m_antiAliasing, "antiAliasing");
}

RenderTexture::RenderTexture() = default;
RenderTexture::RenderTexture(int width, int height, int antiAliasing)
    : m_width(width), m_height(height), m_antiAliasing(antiAliasing) {}
RenderTexture::~RenderTexture() = default;

const Bitmap& RenderTexture::Pixels() const {
    // Each call replaces the bitmap, so a reference from an earlier call shows the new contents.
    m_pixels = m_surface && Graphics::Current() ? m_surface->Read() : Bitmap(Width(), Height());
    return m_pixels;
}

GpuTexture& RenderTexture::OnGpu() const { return GetSurface().Picture(); }

Surface& RenderTexture::GetSurface() const {
    // The sample count is settled here, once: 200 by 100 with an antiAliasing of 1 gets 4, while
    // 1024 by 512 gets the larger of its own and that of Graphics.
    if (!m_surface) {
        // Even software can afford smooth edges on a thumbnail.
        const int affordable = Width() <= 256 && Height() <= 256 ? 4 : Graphics::Current()->AntiAliasing();
        Surface::Keep(m_surface, {Width(), Height(), std::max(m_antiAliasing, affordable)});
    }
    return *m_surface;
}

}  // namespace Engine
