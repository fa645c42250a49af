/*
 * Holds a bitmap and uploads it when it is next drawn with after a change.
 */
#include "engine/render/texture.h"

#include <utility>

#include "engine/reflection/reflect.h"
#include "engine/render/private/gpu_objects.h"

namespace Engine {

REFLECT(Texture, Asset) {}

Texture::Texture() = default;
Texture::Texture(Bitmap pixels, Mipmaps mipmaps) : m_pixels(std::move(pixels)), m_mipmaps(mipmaps) {}
Texture::~Texture() = default;

Bitmap& Texture::EditPixels() {
    Pixels();  // A derived class may not have fetched them yet.
    // The next OnGpu clears this mark, so edits after that need a new call, not a kept reference.
    m_changed = true;
    return m_pixels;
}

GpuTexture& Texture::OnGpu() const {
    if (!m_gpu) m_gpu = std::make_unique<GpuTexture>();
    if (std::exchange(m_changed, false)) m_gpu->Upload(Pixels(), m_mipmaps);
    return *m_gpu;
}

}  // namespace Engine
