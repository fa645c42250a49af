/*
 * Wraps the OpenGL objects that rendering needs: textures, vertex buffers and surfaces to draw
 * into. Colours are multiplied by alpha on the way in, by `Upload` and `Clear`, and divided again
 * only when `Read` brings them back. A surface with several samples draws into one frame buffer
 * and is resolved into another, whose texture is the picture; whatever reads the picture resolves
 * first. Most calls here change the current bindings and do not restore them.
 */
#include "engine/render/private/gpu_objects.h"

#include <utility>

#include "engine/render/graphics.h"

namespace Engine {
namespace {

GLint Limit(GLenum name) {
    GLint limit = 0;
    glGetIntegerv(name, &limit);
    return limit;
}

// Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
void MultiplyByAlpha(Pixel& pixel) {
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
}

// Alpha must not be 0. Rounding loses a little on the way: 100 at alpha 128 gives (25500 + 64) /
// 128 = 199, where 200 went in. The cap is for a channel that is greater than its alpha.
void DivideByAlpha(Pixel& pixel) {
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
        *channel = std::min((*channel * 255 + pixel.a / 2) / pixel.a, 255);
    }
}

}  // namespace

GlName::~GlName() {
    if (Graphics::Current()) m_delete(1, &m_name);
}

void GpuTexture::Upload(const Bitmap& pixels, Mipmaps mipmaps) {
    // An empty bitmap becomes a single pixel, so that there is still an image to sample.
    Bitmap multiplied = pixels.Pixels().empty() ? Bitmap(1, 1) : pixels;
    for (Pixel& pixel : multiplied.Pixels()) {
        if (pixel.a != 255) MultiplyByAlpha(pixel);
    }
    Store(multiplied.Width(), multiplied.Height(), &multiplied, mipmaps, GL_CLAMP_TO_EDGE);
    ++Counters().textureUploads;
}

void GpuTexture::UploadPattern(const Bitmap& numbers) {
    Store(numbers.Width(), numbers.Height(), &numbers, Mipmaps::Yes, GL_REPEAT);
}

void GpuTexture::Allocate(int width, int height) { Store(width, height, nullptr, Mipmaps::No, GL_CLAMP_TO_EDGE); }

void GpuTexture::Store(int width, int height, const Bitmap* pixels, Mipmaps mipmaps, GLint wrap) {
    // Uploads come between the bindings of a draw call, so they keep to a unit that no shader samples.
    constexpr int uploadUnit = 15;
    Bind(uploadUnit);
    const auto image = [](int level, const Bitmap& from) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, from.Width(), from.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     from.Pixels().data());
    };
    if (pixels) {
        image(0, *pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    const bool software = Graphics::Current()->IsSoftware();
    if (mipmaps == Mipmaps::Yes && software && pixels) {
        // Software GL makes some levels very slowly: for a 320x128 button it took 60 ms, a whole frame and more. The
        // levels are box-filtered here instead, which takes well under a millisecond at that size.
        Bitmap level = *pixels;
        // The chain must reach 1x1, because a texture that lacks a level is incomplete for a
        // mipmapped filter.
        for (int index = 1; level.Width() > 1 || level.Height() > 1; ++index) {
            level = level.Halved();
            image(index, level);
        }
    } else if (mipmaps == Mipmaps::Yes) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Blending two levels doubles the cost of a sample in software.
    const GLint mipFilter = software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    // OpenGL's default filter expects mipmaps, so a texture without them must be given `GL_LINEAR`
    // to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps == Mipmaps::Yes ? mipFilter : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, m_name);
}

GpuTriangles::GpuTriangles() {
    // The layout must be bound first, because it records the attributes and the index buffer that
    // follow. It does not record the array buffer itself; each `glVertexAttribPointer` takes the
    // one bound at that moment.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    const auto describe = [](Attribute attribute, int floats, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    describe(PositionAt, 3, offsetof(Vertex, position));
    describe(NormalAt, 3, offsetof(Vertex, normal));
    describe(ColorAt, 4, offsetof(Vertex, color));
    describe(UvAt, 2, offsetof(Vertex, uv));
    describe(Uv1At, 2, offsetof(Vertex, uv1));
    // Places 5 to 9: the tint, then the four columns of the matrix. A divisor of 1 advances them
    // once per instance. Where their data lies is not set here.
    for (GLuint perInstance = TintAt; perInstance < ModelAt + 4; ++perInstance) {
        glEnableVertexAttribArray(perInstance);
        glVertexAttribDivisor(perInstance, 1);
    }
}

void GpuTriangles::Upload(const Triangles& triangles) {
    const std::span vertices(triangles.Vertices());
    const std::span indices(triangles.Indices());
    // Binding the layout also brings back its index buffer, which is why only the vertex buffer is
    // bound by hand. Without it, the indices would go into the buffer of whichever layout was
    // bound last.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STATIC_DRAW);
    ++Counters().geometryUploads;
}

Surface::Surface(const Format& format)
    : m_format(format), m_size(glm::min(glm::ivec2(format.width, format.height), Limit(GL_MAX_TEXTURE_SIZE))) {
    m_picture.Allocate(m_size.x, m_size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_plain);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_picture.Name(), 0);

    // Zero samples gives ordinary storage, so the same call serves both kinds of surface.
    const int samples = format.samples > 1 ? std::min(format.samples, Limit(GL_MAX_SAMPLES)) : 0;
    const auto attach = [&](GLuint buffer, GLenum storage, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, m_size.x, m_size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    // Binds the frame buffer that will be drawn into, so depth and stencil go to the sampled one
    // if there is one and to the plain one otherwise.
    Bind();
    if (samples > 0) attach(m_samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(m_depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    Clear(Color::Clear);
}

Surface& Surface::Keep(std::unique_ptr<Surface>& slot, const Format& format) {
    // Compares the format that was asked for, not the size that the GPU allowed; otherwise a
    // surface that was cut down would be made anew on every call.
    if (!slot || slot->m_format != format) slot = std::make_unique<Surface>(format);
    return *slot;
}

void Surface::Bind() {
    // Anything may be drawn once it is bound, so each bind marks the picture as out of date.
    m_unresolved = m_format.samples > 1;
    glBindFramebuffer(GL_FRAMEBUFFER, m_unresolved ? m_sampled : m_plain);
    glViewport(0, 0, m_size.x, m_size.y);
}

void Surface::Clear(std::optional<Color> color) {
    Bind();
    // `glClear` obeys the depth mask, so depth would stay as it was if an earlier draw had turned
    // writing off.
    glDepthMask(GL_TRUE);
    if (color) glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Surface::Resolve() {
    // Does the work once after each `Bind`, and none for a surface with one sample. It leaves
    // other frame buffers bound, so `Bind` must come before any further drawing.
    if (!std::exchange(m_unresolved, false)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_plain);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

GpuTexture& Surface::Picture() {
    Resolve();
    return m_picture;
}

Bitmap Surface::Read() {
    Resolve();
    Bitmap bitmap(m_size.x, m_size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_plain);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    for (Pixel& pixel : bitmap.Pixels()) {
        // At alpha 0 there is no colour to recover, and the division would fail; at 255 nothing
        // would change.
        if (pixel.a != 0 && pixel.a != 255) DivideByAlpha(pixel);
    }
    return bitmap;
}

void Surface::CopyTo(GLuint frameBuffer, glm::ivec2 size) {
    // A blit from several samples can't stretch, so the copy is made from the resolved picture.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_plain);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == m_size ? GL_NEAREST : GL_LINEAR);
}

}  // namespace Engine
