#pragma once

#include <optional>

#include <GLES3/gl3.h>

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "engine/render/triangles.h"

namespace Engine {

/// Owns one OpenGL object. One that outlives the `Graphics` has already gone with their context.
class GlName {
public:
    using Make = void (*)(GLsizei, GLuint*);
    using Delete = void (*)(GLsizei, const GLuint*);

    GlName(Make make, Delete destroy) : m_delete(destroy) { make(1, &m_name); }
    ~GlName();
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    operator GLuint() const { return m_name; }

private:
    GLuint m_name = 0;
    Delete m_delete;
};

/// A texture on the GPU. Its colours are multiplied by alpha, as is everything that shaders sample and write.
class GpuTexture {
public:
    void Upload(const Bitmap& pixels, Mipmaps mipmaps);
    /// For numbers that are not colours: taken as they are, and repeating.
    void UploadPattern(const Bitmap& numbers);
    void Allocate(int width, int height);

    void Bind(int unit) const;
    GLuint Name() const { return m_name; }

private:
    void Store(int width, int height, const Bitmap* pixels, Mipmaps mipmaps, GLint wrap);

    GlName m_name{glGenTextures, glDeleteTextures};
};

/// Where each input of a vertex shader is. The model matrix takes four places.
enum Attribute : GLuint { PositionAt, NormalAt, ColorAt, UvAt, Uv1At, TintAt, ModelAt };

/// The buffers of some `Triangles`.
class GpuTriangles {
public:
    GpuTriangles();

    void Upload(const Triangles& triangles);
    void Bind() const { glBindVertexArray(m_layout); }

private:
    GlName m_layout{glGenVertexArrays, glDeleteVertexArrays};
    GlName m_vertices{glGenBuffers, glDeleteBuffers};
    GlName m_indices{glGenBuffers, glDeleteBuffers};
};

/// Something to draw into: colour, depth and stencil. It begins clear.
class Surface {
public:
    struct Format {
        int width = 1;
        int height = 1;
        int samples = 1;

        bool operator==(const Format&) const = default;
    };

    explicit Surface(const Format& format);
    /// The surface in `slot`, made anew unless it has that format.
    static Surface& Keep(std::unique_ptr<Surface>& slot, const Format& format);

    const Format& GetFormat() const { return m_format; }
    Vector2 Size() const { return m_size; }

    /// Makes it what is drawn into.
    void Bind();
    /// Binds it, and clears depth, stencil and, if one is given, colour.
    void Clear(std::optional<Color> color);

    GpuTexture& Picture();
    Bitmap Read();
    /// Stretches the picture over a frame buffer that has one sample per pixel.
    void CopyTo(GLuint frameBuffer, glm::ivec2 size);
    void CopyTo(Surface& other) { CopyTo(other.m_plain, other.m_size); }

private:
    void Resolve();

    Format m_format;
    glm::ivec2 m_size;  ///< As much of the format's as the GPU allows.
    GpuTexture m_picture;
    GlName m_plain{glGenFramebuffers, glDeleteFramebuffers};
    GlName m_sampled{glGenFramebuffers, glDeleteFramebuffers};
    GlName m_samples{glGenRenderbuffers, glDeleteRenderbuffers};
    GlName m_depth{glGenRenderbuffers, glDeleteRenderbuffers};
    bool m_unresolved = false;
};

struct DrawStatistics;
/// The running count of the current `Graphics`.
DrawStatistics& Counters();

}  // namespace Engine
