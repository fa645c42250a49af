/*
 * Turns the hierarchy below each enabled canvas into batched geometry, and keeps overlay canvases
 * fitted to the window. Graphics walks the tree and carries alpha, tint, clip and matrix
 * downwards; Pieces drops what doesn't show and brings meshes up to date; Rebuild merges the rest
 * into batches. UpdateDrawing compares the new pieces with the last ones and rebuilds only on a
 * difference. Frame hooks fit before input and again before layout, then update the drawings at
 * the start of the draw phase.
 */
#include "engine/ui/canvas.h"

#include "engine/base/containers.h"
#include "engine/base/world_local.h"
#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Ref<Canvas>>> enabledCanvases;

void FitAll() {
    for (Canvas* canvas : Canvas::BackToFront()) canvas->FitToScreen();
}

void UpdateAll() {
    // A canvas may be updated several times in a frame; a repeat that finds the same pieces
    // rebuilds nothing.
    GlyphAtlas::RepeatUntilSettled([] {
        for (Canvas* canvas : Canvas::BackToFront()) canvas->UpdateDrawing();
    });
}

const FrameHook fitBeforeInput(FramePhase::Input, &FitAll);
// Order -1 puts this ahead of the phase's hooks of default order, so layout sees the current
// window size.
const FrameHook fitBeforeLayout(FramePhase::Layout, &FitAll, -1);
const FrameHook updateDrawings(FramePhase::Draw, &UpdateAll, -1);

// The result is an axis-aligned box, so a turned rectangle grows: a 100 by 100 square at 45
// degrees gives about 141 by 141.
Rect BoundsInCanvas(const Rect& rect, const Matrix4& toCanvas) {
    const Bounds bounds = Bounds::FromMinMax({rect.Min(), 0}, {rect.Max(), 0}).Transformed(toCanvas);
    return Rect::FromMinMax(Vector2(bounds.Min()), Vector2(bounds.Max()));
}

template <class T>
const T* EnabledOn(const Transform& transform) {
    const T* component = transform.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

void ApplyGroup(const Transform& transform, ShownGraphic& context) {
    if (const CanvasGroup* group = EnabledOn<CanvasGroup>(transform)) {
        context.alpha *= Clamp01(group->Alpha());
        context.takesPointer &= group->BlocksRaycasts();
    }
}

/// `context` is what the object's ancestors have made of it.
void Collect(const Transform& transform, ShownGraphic context, std::vector<ShownGraphic>& shown) {
    ApplyGroup(transform, context);
    // Alpha is only ever multiplied by 0 to 1 and takesPointer only cleared on the way down, so
    // nothing below could show or be hit. A fully faded branch that still takes the pointer is
    // kept.
    if (context.alpha <= 0 && !context.takesPointer) return;
    if (const RectMask* mask = EnabledOn<RectMask>(transform)) {
        const Rect clip = BoundsInCanvas(mask->GetRect().LocalRect(), context.toCanvas);
        context.clip = context.clip ? context.clip->Intersection(clip) : clip;
    }
    if (Graphic* graphic = transform.GetComponent<Graphic>(); graphic && graphic->IsActiveAndEnabled()) {
        // The tint stays in the context and so reaches the children, whereas the graphic's own
        // TakesPointer changes just its entry in the list.
        context.tint = context.tint * graphic->StateTint();
        shown.push_back(context);
        shown.back().graphic = graphic;
        shown.back().takesPointer &= graphic->TakesPointer();
    }

    const Matrix4 toCanvas = context.toCanvas;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const Transform& child = transform.Child(i);
        if (!child.GetGameObject().ActiveSelf() || child.GetComponent<Canvas>()) continue;
        context.toCanvas = toCanvas * Compose(child.LocalPosition(), child.LocalRotation(), child.LocalScale());
        Collect(child, context, shown);
    }
}

// Rounds the origin to a whole window pixel, counted from the window's corner since the canvas has
// its origin in the middle. At scale 1.5 in a window 1920 wide, x = 10.2 becomes 15.3 + 960 =
// 975.3, rounds to 975 and returns as 10.
Matrix4 SnappedToPixels(Matrix4 toCanvas) {
    const float scale = Canvas::OverlayScale();
    const Vector2 middle = Screen::Size() * 0.5f;
    const Vector2 origin = (glm::round(Vector2(toCanvas[3]) * scale + middle) - middle) / scale;
    toCanvas[3] = {origin, toCanvas[3].z, 1};
    return toCanvas;
}

}  // namespace

REFLECT(Canvas, UiComponent) {
    FIELD_AS(m_inWorld, "in_world");
    FIELD_AS(m_order, "order");
    FIELD_AS(m_camera, "camera");
}

// The smaller ratio wins: a 1920 by 1440 window gives min(1.5, 2) = 1.5, and the canvas becomes
// 1280 by 960 units.
float Canvas::OverlayScale() { return std::min(Screen::Width() / ReferenceSize.x, Screen::Height() / ReferenceSize.y); }

std::vector<Canvas*> Canvas::BackToFront() {
    std::vector<Canvas*> canvases(enabledCanvases->begin(), enabledCanvases->end());
    // False sorts before true, so world canvases come before overlays whatever their order.
    std::ranges::sort(canvases, {}, [](const Canvas* canvas) {
        return std::tuple(canvas->IsOverlay(), canvas->Order(), canvas->InstanceId());
    });
    return canvases;
}

void Canvas::OnEnable() {
    enabledCanvases->push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    RemoveFirst(*enabledCanvases, this);
    m_drawing.Visible = false;
}

void Canvas::FitToScreen() {
    if (m_inWorld) return;
    const float scale = OverlayScale();
    const Vector3 middle(Screen::Size() * 0.5f, 0);
    Transform& transform = GetTransform();
    // A canvas that already fits is left untouched, so its pose isn't invalidated every frame.
    if (transform.LocalToWorld() != Compose(middle, Quaternion(), Vector3(scale))) {
        const Vector3 inherited = transform.Parent() ? transform.Parent()->LossyScale() : Vector3(1);
        // Cancels the parent's scale: 1.5 below a parent scaled by 2 needs a local 0.75. The lower
        // bound avoids dividing by zero.
        transform.SetLocalScale(scale / glm::max(inherited, MinLength));
        transform.SetRotation(Quaternion());
        transform.SetPosition(middle);
    }
    RectTransform& rect = GetRect();
    if (rect.Pivot() != Vector2(0.5f)) rect.SetPivot(Vector2(0.5f));
    rect.SetSize(Screen::Size() / scale);
}

void Canvas::SetCamera(Camera* camera) { m_camera = camera; }

Camera* Canvas::ViewingCamera() const { return m_camera ? m_camera.Get() : Camera::Main(); }

std::optional<Vector3> Canvas::ScreenToWorld(const Vector2& screenPoint) const {
    if (IsOverlay()) return Vector3(screenPoint, 0);
    const Camera* camera = ViewingCamera();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // A ray that doesn't meet the canvas's plane yields no point.
    const std::optional<float> distance =
        Plane::Through(GetTransform().Position(), GetTransform().Forward()).Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
    const Camera* camera = IsOverlay() ? nullptr : ViewingCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

std::vector<ShownGraphic> Canvas::Graphics() const {
    ShownGraphic context;
    // Collect starts at the canvas itself, so groups above it are applied here first. Masks above
    // it don't clip it.
    for (const Transform* above = GetTransform().Parent(); above; above = above->Parent()) ApplyGroup(*above, context);
    std::vector<ShownGraphic> shown;
    Collect(GetTransform(), context, shown);
    return shown;
}

bool Canvas::Covers(const ShownGraphic& shown, const Vector2& screenPoint) const {
    if (!shown.graphic->GetRect().ContainsScreenPoint(screenPoint)) return false;
    if (!shown.clip) return true;
    // The clip is kept in canvas space, so the pixel is converted before the test.
    const std::optional<Vector2> inCanvas = GetRect().ScreenToLocal(screenPoint);
    return inCanvas && shown.clip->Contains(*inCanvas);
}

void Canvas::UpdateDrawing() {
    m_drawing.Visible = IsActiveAndEnabled();
    m_drawing.Where = m_inWorld ? CanvasDrawing::Space::World : CanvasDrawing::Space::Overlay;
    // Vertices are stored in canvas space, so moving the whole canvas changes this matrix without
    // a rebuild.
    m_drawing.Matrix = GetTransform().LocalToWorld();
    m_drawing.Order = m_order;
    m_drawing.Layer = GetGameObject().Layer();
    m_drawing.BlurBehind = m_inWorld ? 0 : m_blurBehind;

    std::vector<Piece> pieces = Pieces();
    // The mesh version is part of the comparison, because a changed mesh can keep its address.
    if (pieces == m_pieces) return;
    m_pieces = std::move(pieces);
    Rebuild();
}

std::vector<Canvas::Piece> Canvas::Pieces() const {
    const Resolution2D resolution{m_inWorld ? 1 : OverlayScale(), m_inWorld};
    std::vector<Piece> pieces;
    for (const auto& [graphic, toCanvas, alpha, tint, clip, takesPointer] : Graphics()) {
        // Graphics also returns faded entries that still take the pointer; they need no mesh.
        if (alpha <= 0 || graphic->Alpha() <= 0) continue;
        if (clip && !clip->Overlaps(BoundsInCanvas(graphic->GetRect().LocalRect(), toCanvas))) continue;
        // Has to come before GetMesh is read, and after the tests above, which spare hidden
        // graphics the work.
        const std::int64_t version = graphic->UpdateMesh(resolution);
        if (graphic->GetMesh().indices.empty()) continue;
        pieces.push_back({&graphic->GetMesh(), version,
                          IsOverlay() && graphic->SnapsToPixels() ? SnappedToPixels(toCanvas) : toCanvas,
                          tint * Color::White.WithAlpha(alpha), clip, graphic->MainTexture(), graphic->GetMaterial()});
    }
    return pieces;
}

void Canvas::Rebuild() {
    UiMesh all;
    std::vector<CanvasBatch>& batches = m_drawing.Batches;
    batches.clear();
    for (const Piece& piece : m_pieces) {
        // Only neighbours merge, since drawing order must hold: textures A, B, A make three
        // batches.
        if (batches.empty() || batches.back().texture != piece.texture || batches.back().material != piece.material ||
            batches.back().clip != piece.clip) {
            batches.push_back({CountOf(all.indices), 0, piece.texture, piece.material, piece.clip});
        }
        batches.back().indexCount += CountOf(piece.mesh->indices);
        // Indices go in before this piece's vertices, so the count is still its base: after a
        // first piece of 4 vertices, index 0 becomes 4.
        for (const std::uint32_t index : piece.mesh->indices) all.indices.push_back(CountOf(all.vertices) + index);
        for (Vertex vertex : piece.mesh->vertices) {
            vertex.position = MultiplyPoint(piece.toCanvas, vertex.position);
            vertex.color = vertex.color * piece.tint;
            all.vertices.push_back(vertex);
        }
    }
    m_drawing.Geometry.Set(all.vertices, all.indices);
    ++m_timesRebuilt;
}

}  // namespace Engine
