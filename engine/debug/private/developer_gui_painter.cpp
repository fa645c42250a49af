/*
 * Draws the developer GUI's triangles over a surface with OpenGL ES. `Paint` fetches the frame's
 * draw data, makes its GL objects the first time there is something to draw, sets the state it
 * relies on, and uploads the font when its version has changed. Each command list is then streamed
 * into the same two buffers and drawn command by command, clipped by the scissor. At the end the
 * scissor test is off and no vertex array is bound, while the blend, depth, stencil and culling
 * settings stay as set here.
 */
#include "engine/debug/private/developer_gui_painter.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/log.h"
#include "engine/debug/private/developer_gui_frame.h"
#include "engine/render/graphics.h"

namespace Engine {
namespace {

// The locations 0, 1 and 2 must match the attributes set up in `Objects`. GLSL wants #version
// before anything else, so the string starts with it.
constexpr const char* vertexSource = R"(#version 300 es
uniform mat4 ToClip;
layout(location = 0) in vec2 Position;
layout(location = 1) in vec2 Uv;
layout(location = 2) in vec4 Colour;
out vec2 uv;
out vec4 colour;
void main() {
    uv = Uv;
    colour = Colour;
    gl_Position = ToClip * vec4(Position, 0.0, 1.0);
})";

// The font's alpha is straight, as are the vertex colours; what is written is multiplied by alpha, like the rest.
constexpr const char* fragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D Font;
in vec2 uv;
in vec4 colour;
out vec4 Result;
void main() {
    vec4 straight = colour * texture(Font, uv);
    Result = vec4(straight.rgb * straight.a, straight.a);
})";

// A failure is logged, cut to 511 characters, and the shader's name is returned all the same.
GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 512> complaint{};
        glGetShaderInfoLog(shader, complaint.size(), nullptr, complaint.data());
        Log::Error("The developer GUI's shader does not compile: {0}", std::string_view(complaint.data()));
    }
    return shader;
}

}  // namespace

// Construction needs a current GL context, which is why it waits for the first `Paint` that has
// something to draw.
struct DeveloperGuiPainter::Objects {
    Objects() {
        const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        // An attached shader is only marked here; GL frees it once the program is deleted.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        toClip = glGetUniformLocation(program, "ToClip");
        font = glGetUniformLocation(program, "Font");

        // The vertex array remembers the element buffer, and for each attribute the buffer bound
        // when its pointer was set. `Paint` refills these same buffers, so binding the layout is
        // enough there.
        glBindVertexArray(layout);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        // With a buffer bound, GL reads the pointer argument as a byte offset into it.
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
        glBindVertexArray(0);
    }
    ~Objects() {
        if (Graphics::Current()) glDeleteProgram(program);
    }

    void UploadFont() {
        const DeveloperGuiFont pixels = DeveloperGuiFontPixels();
        // Both sides start at 0, so nothing is uploaded before a font exists.
        if (pixels.version == fontVersion || !pixels.pixels) return;
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows of four-byte pixels meet this alignment at any width; it is set in case another
        // upload left a different one.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.pixels);
        fontVersion = pixels.version;
        ++Counters().textureUploads;
    }

    GLuint program = 0;
    GLint toClip = -1;
    GLint font = -1;
    GlName layout{glGenVertexArrays, glDeleteVertexArrays};
    GlName vertices{glGenBuffers, glDeleteBuffers};
    GlName indices{glGenBuffers, glDeleteBuffers};
    GlName fontTexture{glGenTextures, glDeleteTextures};
    int fontVersion = 0;
};

DeveloperGuiPainter::DeveloperGuiPainter() = default;
// Defined here because the unique_ptr can only delete `Objects` where the type is complete.
DeveloperGuiPainter::~DeveloperGuiPainter() = default;

void DeveloperGuiPainter::Paint(Surface& surface) {
    const ImDrawData* drawing = DeveloperGuiDrawing();
    if (!drawing || drawing->TotalVtxCount == 0) return;
    if (!m_objects) m_objects = std::make_unique<Objects>();
    Objects& objects = *m_objects;

    surface.Bind();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader has already multiplied by alpha, so the source factor is one: white at alpha 0.5
    // adds 0.5 and keeps half of what lies below. GL_SRC_ALPHA would apply alpha twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);

    glUseProgram(objects.program);
    glActiveTexture(GL_TEXTURE0);
    // Comes after glActiveTexture, since it binds to the active unit. It may return without
    // binding anything, hence the bind that follows.
    objects.UploadFont();
    glBindTexture(GL_TEXTURE_2D, objects.fontTexture);
    glUniform1i(objects.font, 0);
    // Its y runs down from the top, where the surface's runs up from the bottom.
    const Vector2 origin{drawing->DisplayPos.x, drawing->DisplayPos.y};
    const Vector2 extent{drawing->DisplaySize.x, drawing->DisplaySize.y};
    // Bottom and top are swapped: with origin 0 and height 720, y 0 lands at +1 in clip space and
    // y 720 at -1.
    const Matrix4 toClip = glm::ortho(origin.x, origin.x + extent.x, origin.y + extent.y, origin.y);
    glUniformMatrix4fv(objects.toClip, 1, GL_FALSE, glm::value_ptr(toClip));
    // Converts GUI units to surface pixels: a GUI 1280 wide on a surface 2560 wide gives 2. The
    // lower bound of 1 avoids dividing by zero.
    const Vector2 scale = surface.Size() / glm::max(extent, Vector2(1));

    glBindVertexArray(objects.layout);
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int list = 0; list < drawing->CmdListsCount; ++list) {
        const ImDrawList& commands = *drawing->CmdLists[list];
        glBindBuffer(GL_ARRAY_BUFFER, objects.vertices);
        glBufferData(GL_ARRAY_BUFFER, commands.VtxBuffer.Size * sizeof(ImDrawVert), commands.VtxBuffer.Data,
                     GL_STREAM_DRAW);
        // Needs no bind of its own, because the element buffer belongs to the bound vertex array;
        // GL_ARRAY_BUFFER does not.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, commands.IdxBuffer.Size * sizeof(ImDrawIdx), commands.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            const Vector2 min = (Vector2(command.ClipRect.x, command.ClipRect.y) - origin) * scale;
            const Vector2 max = (Vector2(command.ClipRect.z, command.ClipRect.w) - origin) * scale;
            // glScissor rejects negative sizes, and an empty rectangle would show nothing.
            if (max.x <= min.x || max.y <= min.y) continue;
            // GL measures from the bottom: on a surface 720 high, a clip from y 100 to 150 starts
            // at 720 - 150 = 570 and is 50 high.
            glScissor(static_cast<GLint>(min.x), static_cast<GLint>(surface.Size().y - max.y),
                      static_cast<GLsizei>(max.x - min.x), static_cast<GLsizei>(max.y - min.y));
            // `IdxOffset` counts indices and GL wants bytes: index 6 is byte 12 with two-byte
            // indices.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
            ++Counters().drawCalls;
            Counters().triangles += static_cast<int>(command.ElemCount / 3);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Engine
