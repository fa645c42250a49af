/*
 * Turns a camera's view, or the overlay canvases, into a draw list and hands it to the painter
 * with the frame's uniforms. PaintCamera begins the list with the camera's matrices, fills it from
 * renderers, world canvases, sky and gizmos, sorts it, then clears the surface and paints.
 * PaintOverlays works in screen coordinates and may paint several times. Both refill the same
 * list, so neither may run inside the other.
 */
#include "engine/render/private/view_painter.h"

#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/time.h"
#include "engine/device/screen.h"
#include "engine/render/effects/water.h"
#include "engine/render/environment.h"
#include "engine/render/gizmos.h"
#include "engine/render/light.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/objects.h"

namespace Engine {
namespace {

/// Less than all, so that the sea still meets the sky in a line.
constexpr float ThickestFog = 0.8f;

const Material* CurrentSky() { return Environment::Current() ? Environment::Current()->Sky() : nullptr; }

// A light that Light::For finds for the camera's layers replaces the environment: it becomes the
// sun, the fog's strength is 0, and horizon and zenith take the background colour. With neither, a
// default Daylight fills in.
FrameUniforms UniformsFor(const Camera& camera) {
    const Light* studio = Light::For(camera.CullingMask());
    const Environment* environment = studio ? nullptr : Environment::Current();
    const Daylight daylight = environment ? environment->GetDaylight() : Daylight();
    const Material* sky = environment ? environment->Sky() : nullptr;
    // The fog holds its start, the reciprocal of its depth, and its strength: from 100 to 600
    // gives 100, 0.002 and ThickestFog. MinLength keeps equal ends from dividing by zero.
    return {
        .viewProjection = camera.Projection() * camera.WorldToView(),
        .eye = camera.Viewpoint(),
        .time = Time::Now(),
        .towardsSun = studio ? -studio->GetTransform().Forward() : daylight.TowardsSun(),
        .seaLevel = Water::Current() ? Water::Current()->GetTransform().Position().y : 0,
        .sun = studio ? studio->GetColor() : daylight.sun,
        .skyLight = daylight.skyLight,
        .groundLight = daylight.groundLight,
        .horizon = sky ? sky->GetColor("_HorizonColor") : camera.BackgroundColor(),
        .zenith = sky ? sky->GetColor("_ZenithColor") : camera.BackgroundColor(),
        .fog = {daylight.fogStart, 1 / std::max(daylight.fogEnd - daylight.fogStart, MinLength),
                environment ? ThickestFog : 0, 0},
    };
}

// The vertices come without indices, so each is used once, in order: six get 0 to 5, which is two
// triangles or three lines.
void SetUnshared(Triangles& triangles, const std::vector<Vertex>& vertices) {
    std::vector<std::uint32_t> indices(vertices.size());
    std::iota(indices.begin(), indices.end(), 0);
    triangles.Set(vertices, indices);
}

}  // namespace

ViewPainter::ViewPainter(Painter& painter) : m_painter(painter) {
    m_plainShader.Queue = RenderQueue::Transparent;
    m_plainShader.TwoSided = true;
    m_plainShader.Textures["_MainTex"] = BlankTexture::White;
    m_plainShader.Varyings = "vec4 color; vec2 uv;";
    m_plainShader.VertexCode =
        "void main() { color = Premultiplied(VertexColor); uv = Uv; gl_Position = Project(WorldPosition()); }";
    // The bias keeps a picture that is shown a little smaller than it is on its sharper level.
    m_plainShader.FragmentCode = "void main() { Result = color * texture(_MainTex, uv, -0.4); }";
}

void ViewPainter::PaintCamera(const Camera& camera, Surface& surface) {
    const FrameUniforms frame = UniformsFor(camera);
    m_list.Begin(frame.viewProjection, frame.eye, camera.GetTransform().Rotation());
    AddRenderers(camera);
    if (camera.GetBackdrop() == Backdrop::Sky && CurrentSky()) m_list.Add({&SkyDome(), CurrentSky()}, frame.eye);
    if (Gizmos::Shown() && &camera == Camera::Main()) AddGizmos();
    m_list.Sort();

    surface.Clear(camera.GetBackdrop() == Backdrop::Keep ? std::nullopt : std::optional(camera.BackgroundColor()));
    m_painter.Paint(m_list, frame, surface);
}

void ViewPainter::PaintOverlays(Surface& surface, const std::function<void(Surface&, float)>& blur) {
    // Whatever its z, a vertex lands on the near plane, where nothing that the cameras drew can hide it.
    Matrix4 screenToClip = glm::ortho(0.0f, Screen::Size().x, 0.0f, Screen::Size().y);
    // Clip z becomes 0 * z - 1, so it is -1 for any z.
    screenToClip[2][2] = 0;
    screenToClip[3][2] = -1;

    const FrameUniforms frame{.viewProjection = screenToClip, .time = Time::Now()};
    m_list.Begin(screenToClip);
    for (const CanvasDrawing* canvas : CanvasDrawing::AllIn(CanvasDrawing::Space::Overlay)) {
        // What has been gathered must reach the surface before it can be blurred. If only the
        // second of three canvases blurs, the first is painted, `blur` runs, and the other two are
        // painted together after the loop.
        if (canvas->BlurBehind > 0) {
            m_painter.Paint(m_list, frame, surface);
            blur(surface, canvas->BlurBehind);
            m_list.Begin(screenToClip);
        }
        m_list.AddCanvas(*canvas, m_plain);
    }
    m_painter.Paint(m_list, frame, surface);
}

void ViewPainter::AddRenderers(const Camera& camera) {
    const LayerMask layers = camera.CullingMask();
    // This walks the live list, so a Submit must not enable or disable renderers. Each Submit also
    // does its own culling; canvases are culled below.
    for (Renderer* renderer : Renderer::All()) {
        if (layers.Has(renderer->GetGameObject().Layer())) renderer->Submit(m_list);
    }
    for (const CanvasDrawing* canvas : CanvasDrawing::AllIn(CanvasDrawing::Space::World)) {
        if (layers.Has(canvas->Layer) && m_list.Sees(canvas->Geometry.LocalBounds().Transformed(canvas->Matrix))) {
            m_list.AddCanvas(*canvas, m_plain);
        }
    }
}

void ViewPainter::AddGizmos() {
    Gizmos gizmos;
    for (IGizmoSource* source : FindObjectsOfType<IGizmoSource>()) {
        // Reset for each source, so that one's tint and matrix do not carry over to the next.
        gizmos.Tint = Color::White;
        gizmos.Matrix = Matrix4(1);
        source->DrawGizmos(gizmos);
    }
    // The list keeps addresses until it is painted, after `gizmos` is gone, so the vertices are
    // copied into members.
    SetUnshared(m_gizmoSolids, gizmos.SolidVertices());
    SetUnshared(m_gizmoLines, gizmos.LineVertices());
    m_list.Add({.geometry = &m_gizmoSolids, .material = &m_plain}, m_list.Eye());
    m_list.Add({.geometry = &m_gizmoLines, .material = &m_plain, .lines = true}, m_list.Eye());
}

}  // namespace Engine
