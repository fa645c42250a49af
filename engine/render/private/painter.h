#pragma once

#include "engine/render/private/draw_list.h"
#include "engine/render/private/program.h"

namespace Engine {

/// Turns a draw list into OpenGL calls.
class Painter {
public:
    Painter();

    /// Draws the items in the order they are in.
    void Paint(const DrawList& list, const FrameUniforms& frame, Surface& surface);

private:
    void Draw(const DrawItem& item, Surface& surface);
    void SetProperties(const DrawItem& item, Program& program, Surface& surface);
    void PointAtInstances(int first);

    ProgramCache m_programs;
    GlName m_frame{glGenBuffers, glDeleteBuffers};
    GlName m_instances{glGenBuffers, glDeleteBuffers};
    GpuTexture m_white;
    GpuTexture m_clear;
    std::optional<GpuTexture> m_ripples;
};

}  // namespace Engine
