/*
 * Draws the cameras, then the overlays and the developer GUI, into one surface that is kept
 * between frames. ReadFrame and Present take the picture from there. A camera that wants effects
 * is painted into a second surface first, from which the effects write to its destination. The
 * constructor needs a current GL context, as it asks GL for the renderer's name.
 */
#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/debug/private/developer_gui_painter.h"
#include "engine/device/screen.h"
#include "engine/physics/drawn_poses.h"
#include "engine/render/private/post_effects.h"
#include "engine/render/private/view_painter.h"

namespace Engine {
namespace {

// These belong to the context, which outlasts worlds.
Graphics* current = nullptr;
DrawStatistics statistics;

bool DrawsInSoftware() {
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"},
                               [&](const char* known) { return name.find(known) != name.npos; });
}

}  // namespace

DrawStatistics& Counters() { return statistics; }

struct Graphics::Parts {
    // Passes the present screen size and sample count each time, which is how a resize or a new
    // anti-aliasing setting reaches the surface.
    Surface& Frame() { return Surface::Keep(frame, {Screen::Width(), Screen::Height(), samples}); }

    int samples = 1;
    // Must stay above the views and effects, which are built with a reference to it and destroyed
    // before it.
    Painter painter;
    ViewPainter views{painter};
    PostEffects effects{painter};
    DeveloperGuiPainter developerGui;
    std::unique_ptr<Surface> frame;
    std::unique_ptr<Surface> beforeEffects;
};

Graphics::Graphics() : m_software(DrawsInSoftware()) {
    current = this;
    m_parts = std::make_unique<Parts>();
    // Writes into the parts, so it must follow their creation.
    SetAntiAliasing(m_software ? 1 : 4);
}

void Graphics::PrepareResolve() {
    if (!m_software) return;
    Surface warmUp({2, 2, 4});
    warmUp.Bind();
    warmUp.Picture();
    // Waits for the work to end, so that its cost falls here and not in a later frame.
    glFinish();
}

Graphics::~Graphics() {
    m_parts.reset();
    current = nullptr;
}

Graphics* Graphics::Current() { return current; }

void Graphics::DrawFrame() {
    const DrawnPoses poses;
    statistics = {};
    Surface& frame = m_parts->Frame();
    frame.Clear(Color::Black);
    for (Camera* camera : Camera::All()) {
        DrawCamera(*camera);
        // A main camera with a target of its own would otherwise leave nothing in the frame.
        if (camera->Target() && camera == Camera::Main())
            m_parts->effects.Stretch(camera->Target()->GetSurface(), frame);
    }
    m_parts->views.PaintOverlays(frame, [&](Surface& drawn, float size) { m_parts->effects.BlurInPlace(drawn, size); });
    m_parts->developerGui.Paint(frame);
}

void Graphics::DrawCamera(Camera& camera) {
    Surface& destination = camera.Target() ? camera.Target()->GetSurface() : m_parts->Frame();
    if (!PostEffects::AreWanted(camera)) return m_parts->views.PaintCamera(camera, destination);

    Surface& drawn = Surface::Keep(m_parts->beforeEffects, destination.GetFormat());
    // This camera paints over what is already there, so that has to be brought into the second
    // surface first.
    if (camera.GetBackdrop() == Backdrop::Keep) m_parts->effects.Stretch(destination, drawn);
    m_parts->views.PaintCamera(camera, drawn);
    m_parts->effects.Apply(camera, drawn, destination);
}

Bitmap Graphics::ReadFrame() {
    // Takes the surface as it stands, without passing on a new size; only when there is none yet
    // is one made.
    Bitmap picture = (m_parts->frame ? *m_parts->frame : m_parts->Frame()).Read();
    picture.MakeOpaque();
    return picture;
}

void Graphics::Present() {
    if (m_parts->frame) m_parts->frame->CopyTo(0, m_parts->frame->Size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::Finish() { glFinish(); }

// Counts below 1 become 1. The surface takes up the new count when it is next asked for.
void Graphics::SetAntiAliasing(int samples) { m_parts->samples = std::max(samples, 1); }
int Graphics::AntiAliasing() const { return m_parts->samples; }
const DrawStatistics& Graphics::Statistics() const { return statistics; }

}  // namespace Engine
