/*
 * Draws a list of items into a surface, one instanced OpenGL call per item. Paint uploads the
 * view's uniforms and the whole list's instances once, binds the surface and hands the items over
 * in order. Draw then picks the program, feeds it the material and sets the state that the item's
 * queue, shader and clip ask for. OpenGL state outlives each call, so Draw sets afresh what
 * differs between items, while the constructor sets what they share.
 */
#include "engine/render/private/painter.h"

#include "engine/render/graphics.h"
#include "engine/render/private/ripples.h"

namespace Engine {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Water leaves 1 in the stencil where it shows, and what lies on it is drawn only there.
void SetQueue(RenderQueue queue) {
    using enum RenderQueue;
    Switch(GL_BLEND, queue >= OnWater);
    Switch(GL_DEPTH_TEST, queue != OnWater && queue != Overlay);
    glDepthMask(queue <= Water);
    Switch(GL_STENCIL_TEST, queue == Water || queue == OnWater);
    glStencilFunc(queue == OnWater ? GL_EQUAL : GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, queue == Water ? GL_REPLACE : GL_KEEP);
}

void SetClip(const std::optional<Rect>& clip, const Vector2& size) {
    Switch(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    // The edges are rounded, not the size, so that neighbouring clips meet without a gap. On a
    // width of 101, a clip from 0.25 to 0.75 covers 25 to 76, and one that begins at 0.75 starts
    // at 76.
    const glm::ivec2 min = glm::round(clip->Min() * size), max = glm::round(clip->Max() * size);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
}

}  // namespace

Painter::Painter() {
    m_white.Upload(Bitmap(1, 1, Pixel::From(Color::White)), Mipmaps::No);
    m_clear.Upload(Bitmap(1, 1), Mipmaps::No);
    glDepthFunc(GL_LEQUAL);
    // Colours must come out of the shader already multiplied by their alpha, as the prelude's
    // Premultiplied does.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

void Painter::Paint(const DrawList& list, const FrameUniforms& frame, Surface& surface) {
    if (list.Items().empty()) return;
    // The prelude gives its Frame block no binding, so it reads from binding 0, the default.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_frame);
    glBufferData(GL_UNIFORM_BUFFER, sizeof frame, &frame, GL_STREAM_DRAW);
    const std::span instances(list.Instances());
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    glBufferData(GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(), GL_STREAM_DRAW);

    surface.Bind();
    for (const DrawItem& item : list.Items()) Draw(item, surface);
}

void Painter::Draw(const DrawItem& item, Surface& surface) {
    Program& program = m_programs.For(*item.shader, item.defines);
    if (!program.IsValid()) return;
    program.Use();
    SetProperties(item, program, surface);
    SetQueue(item.shader->Queue);
    Switch(GL_CULL_FACE, !item.shader->TwoSided);
    // Mirroring reverses the winding on screen, so the front is swapped too, else culling would
    // drop the wrong side.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    item.geometry->OnGpu().Bind();
    PointAtInstances(item.firstInstance);

    // Keeps the draw within the index buffer: of 36 indices from 30 on, a request for 12 gives 6,
    // and a start past the end gives 0.
    const int available = static_cast<int>(item.geometry->Indices().size()) - item.firstIndex;
    const int count = std::max(std::min(item.indexCount.value_or(available), available), 0);
    SetClip(item.clip, surface.Size());
    glDrawElementsInstanced(item.lines ? GL_LINES : GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(item.firstIndex * sizeof(std::uint32_t)), item.instanceCount);
    // Clears obey the scissor too, so it must not outlast the item.
    glDisable(GL_SCISSOR_TEST);
    ++Counters().drawCalls;
    Counters().triangles += count / 3 * item.instanceCount;
}

void Painter::SetProperties(const DrawItem& item, Program& program, Surface& surface) {
    const Material& material = *item.material;
    for (const auto& [name, fallback] : item.shader->Floats) {
        glUniform1f(program.Location(name), material.GetFloat(name));
    }
    for (const auto& [name, fallback] : item.shader->Colors) {
        const Color color = material.GetColor(name);
        glUniform4f(program.Location(name), color.r, color.g, color.b, color.a);
    }
    int unit = 0;
    for (const auto& [name, blank] : item.shader->Textures) {
        if (item.mainTexture && name == "_MainTex") {
            item.mainTexture->Bind(unit);
        } else if (const Texture* texture = material.GetTexture(name)) {
            texture->OnGpu().Bind(unit);
            surface.Bind();  // Readying a render texture binds its own frame buffers.
        } else {
            (blank == BlankTexture::White ? m_white : m_clear).Bind(unit);
        }
        glUniform1i(program.Location(name), unit++);
    }
    if (!m_ripples && program.Location("Ripples") >= 0) {
        m_ripples.emplace().UploadPattern(MakeRipples());
        m_ripples->Bind(RipplesUnit);
    }
}

void Painter::PointAtInstances(int first) {
    static_assert(sizeof(DrawInstance) == 5 * sizeof(Vector4) && ModelAt == TintAt + 1);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    for (GLuint column = 0; column < 5; ++column) {
        // OpenGL ES 3.0 draws have no first instance, so the pointers are moved instead.
        const std::size_t offset = first * sizeof(DrawInstance) + column * sizeof(Vector4);
        glVertexAttribPointer(TintAt + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(offset));
    }
}

}  // namespace Engine
