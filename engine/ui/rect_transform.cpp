/*
 * Works out a rectangle from its anchors, inset and size or from what layout imposes, and writes
 * the place of its pivot to the transform. Apply is the centre of this: it sets the position,
 * compares the slot and the rectangle with those it applied last, and goes on to the rectangles
 * below only when its own has changed. The position written last is remembered too, which is how a
 * move made directly on the transform is noticed and taken over.
 */
#include "engine/ui/rect_transform.h"

#include "engine/reflection/reflect.h"
#include "engine/scene/guarded.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"

namespace Engine {

REFLECT(RectTransform, Component) {
    FIELD_AS(m_anchors, "anchor");
    FIELD_AS(m_pivot, "pivot");
    // In pixels of the canvas; far beyond any screen, a rectangle covers or hides everything else.
    FIELD_AS(m_inset, "inset").Range(-MaxUiLength, MaxUiLength);
    FIELD_AS(m_position, "position").Range(-MaxUiLength, MaxUiLength);
    FIELD_AS(m_size, "size").Range(0, MaxUiLength);
    PROPERTY_AS(AnchoredPosition, "position");
    PROPERTY_AS(Size, "size");
}

void RectTransform::SetAnchors(const Anchors& anchors) {
    if (std::exchange(m_anchors, anchors) != anchors) Apply();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    m_pivot = Alignment{pivot};
    Apply();
}

Vector2 RectTransform::AnchoredPosition() const {
    const RectTransform* parent = WasMovedDirectly() ? ParentRect() : nullptr;
    // Solves the placing backwards: with the anchor point at (100, 50) and the transform moved to
    // (130, 50), the position is (30, 0).
    return parent ? Vector2(GetTransform().LocalPosition()) - AnchorPoint(*parent) : m_position;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    m_position = position;
    // Without this, a transform that was moved directly would count as moved still, and
    // ApplyPosition would replace the new position with the one read from it.
    m_appliedPosition.reset();
    ApplyPosition();
}

void RectTransform::SetSize(const Vector2& size) {
    if (std::exchange(m_size, size) == size) return;
    // Along an axis that a layout group has placed, a new size changes GivenLength but not the
    // slot or the rectangle, so Apply would not notice it.
    Layout::MarkDirty(*this);
    Apply();
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    // A size of 200 by 60 with the pivot at (0, 1) gives a corner at (0, -60), so the rectangle
    // hangs down from its origin.
    const Vector2 min = -size * Pivot();
    return {min.x, min.y, size.x, size.y};
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent || GetComponent<Canvas>()) return nullptr;
    return parent->GetComponentInParent<RectTransform>(Inactive::Include);
}

std::optional<Vector2> RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
    const Canvas* canvas = GetComponentInParent<Canvas>(Inactive::Include);
    // With no canvas above, world units count as window pixels.
    const std::optional<Vector3> world = canvas ? canvas->ScreenToWorld(screenPoint) : Vector3(screenPoint, 0);
    if (!world) return std::nullopt;
    return Vector2(GetTransform().InverseTransformPoint(*world));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    const Vector3 scale = GetTransform().LossyScale();
    // A rectangle scaled to nothing on x or y covers no pixels, and its transform has no inverse
    // for ScreenToLocal to use.
    if (scale.x == 0 || scale.y == 0) return false;
    const std::optional<Vector2> local = ScreenToLocal(screenPoint);
    return local && LocalRect().Contains(*local);
}

Rect RectTransform::ScreenRect(const Rect& rect) const {
    const Canvas* canvas = GetComponentInParent<Canvas>(Inactive::Include);
    Vector2 min(Infinity), max(-Infinity);
    // Under a rotation or a perspective any of the four corners may turn out to be the outermost,
    // so two opposite ones would not do.
    for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
        const Vector3 world = GetTransform().TransformPoint({rect.Min() + rect.Size() * corner, 0});
        const Vector2 pixel = canvas ? canvas->WorldToScreen(world) : Vector2(world);
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    return Rect::FromMinMax(min, max);
}

float RectTransform::SlotLength(UiAxis axis) const {
    if (m_placed[axis]) return m_placed[axis]->length;
    const RectTransform* parent = m_anchors.Stretches(axis) ? ParentRect() : nullptr;
    if (!parent) return m_size[axis];
    // In a parent 1000 wide with an inset of 12 on both sides, anchors from 0.25 to 0.75 give
    // (1000 - 24) * 0.5 = 488. An inset larger than the parent gives 0 rather than a negative
    // length.
    return std::max(0.0f, (parent->Length(axis) - m_inset.Total(axis)) * (m_anchors.max - m_anchors.min)[axis]);
}

void RectTransform::Place(UiAxis axis, std::optional<Span> span) {
    // Lets OnParentChanged tell a real change of parent from a mere enabling.
    m_placedUnder = GetTransform().Parent();
    if (std::exchange(m_placed[axis], span) != span) Apply();
}

void RectTransform::Fit(UiAxis axis, std::optional<float> length) {
    if (std::exchange(m_fitted[axis], length) != length) Apply();
}

void RectTransform::OnEnable() { OnParentChanged(); }

void RectTransform::OnDisable() { Layout::MarkDirty(*this); }

void RectTransform::OnParentChanged() {
    // Spans were measured from the old parent's edges and mean nothing under a new one. Enabled
    // again under the same parent, the rectangle keeps them.
    if (m_placedUnder != GetTransform().Parent()) m_placed = {};
    Layout::MarkDirty(*this);
    Apply();
}

Vector2 RectTransform::AnchorPoint(const RectTransform& parent) const {
    const Rect area = m_inset.Inside(parent.LocalRect());
    // The pivot picks the spot between the anchors: with anchors from 0 to 1 and a pivot of 0.25
    // it lies a quarter of the way across the inset area.
    return area.Min() + area.Size() * glm::mix(m_anchors.min, m_anchors.max, Pivot());
}

bool RectTransform::WasMovedDirectly() const {
    return m_appliedPosition && *m_appliedPosition != Vector2(GetTransform().LocalPosition());
}

void RectTransform::ApplyPosition() {
    const RectTransform* parent = ParentRect();
    if (!parent) return;
    // Has to come before m_appliedPosition is overwritten below, or a direct move could no longer
    // be told and would be undone.
    m_position = AnchoredPosition();

    Vector2 position = AnchorPoint(*parent) + m_position;
    if (m_placed[AxisX] || m_placed[AxisY]) {
        const Rect area = parent->LocalRect();
        if (const auto& x = m_placed[AxisX]) position.x = area.x + x->start + x->length * Pivot().x;
        // Spans run down from the top while y runs up. With the parent's top at 100, a start of
        // 10, a length of 40 and a pivot of 0.5, y is 100 - 10 - 20 = 70, so the rectangle covers
        // 50 to 90.
        if (const auto& y = m_placed[AxisY]) position.y = area.Max().y - y->start - y->length * (1 - Pivot().y);
    }
    m_appliedPosition = position;
    const Vector3 local = GetTransform().LocalPosition();
    if (Vector2(local) != position) GetTransform().SetLocalPosition({position, local.z});
}

void RectTransform::Apply() {
    ApplyPosition();
    const Vector2 slot(SlotLength(AxisX), SlotLength(AxisY));
    // A fitted length hides a new slot from the comparison of rectangles below, so the slot is
    // compared by itself.
    if (std::exchange(m_appliedSlot, slot) != slot) Layout::MarkDirty(*this);

    const Rect rect = LocalRect();
    // Stored before the children and listeners run, so that an Apply which they set off compares
    // with the new rectangle.
    const std::optional<Rect> before = std::exchange(m_appliedRect, rect);
    if (before == rect) return;
    ApplyBelow(GetTransform());
    // A new pivot shifts the rectangle about its origin, which moves the children but is no change
    // of size.
    if (before && before->Size() == rect.Size()) return;
    Layout::MarkDirty(*this);
    if (IsActiveAndEnabled()) Guarded(this, [this] { OnResized(); });
}

// Stops at the first rectangle on each branch, whose own Apply goes deeper if it changes. Objects
// without one are passed through, to match ParentRect.
void RectTransform::ApplyBelow(const Transform& transform) {
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const Transform& child = transform.Child(i);
        if (RectTransform* rect = child.GetComponent<RectTransform>()) {
            rect->Apply();
        } else {
            ApplyBelow(child);
        }
    }
}

REFLECT(UiComponent, Component) {}

RectTransform& UiComponent::GetRect() const {
    if (!m_rect) m_rect = GetComponent<RectTransform>();
    if (!m_rect) {
        // Added only when the object has none, so anchors that were authored are not replaced by
        // the fill.
        m_rect = &GetGameObject().AddComponent<RectTransform>();
        m_rect->SetAnchors(Anchors::Fill());
    }
    return *m_rect;
}

}  // namespace Engine
