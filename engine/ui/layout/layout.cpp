/*
 * Gathers the rectangles whose layout has changed and lays out their trees from the top down.
 * MarkDirty climbs to the highest group concerned and queues it once; RebuildNow empties the queue
 * in rounds, as laying out may mark more. The length functions are what groups and fitters ask in
 * between, and a group's answer asks its members in turn.
 */
#include "engine/ui/layout/layout.h"

#include "engine/base/containers.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/world.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/layout/layout_group.h"

namespace Engine {
namespace {

/// Sizes that keep changing each other are left to the next frame after this many rounds.
constexpr int MaxRounds = 8;

// Held as references that are tested before use, since a queued rectangle may be gone by the time
// its turn comes.
WorldLocal<std::vector<Ref<RectTransform>>> dirtyRoots;

const FrameHook layOut(FramePhase::Layout, &Layout::RebuildNow);

/// The highest rectangle whose layout depends on this one.
RectTransform& LayoutRoot(RectTransform& rect) {
    // Climbs only while the direct parent has a group; a plain object in between ends the chain.
    const Transform* parent = rect.GetTransform().Parent();
    const LayoutGroup* group = parent ? parent->GetComponent<LayoutGroup>() : nullptr;
    RectTransform* above = group ? group->GetComponent<RectTransform>() : nullptr;
    return above ? LayoutRoot(*above) : rect;
}

void Arrange(const Transform& transform, UiAxis axis) {
    if (!transform.GetGameObject().ActiveInHierarchy()) return;
    std::vector<LayoutController*> controllers = transform.GetComponents<LayoutController>();
    // Disabled controllers are dropped once, before either pass.
    std::erase_if(controllers, [](const LayoutController* controller) { return !controller->Enabled(); });
    for (LayoutController* controller : controllers) controller->FitSelf(axis);
    // A second loop, because arranging reads the rectangle's own size, which any controller on the
    // object may just have set. The children follow last, when their places are known.
    for (LayoutController* controller : controllers) controller->ArrangeChildren(axis);
    for (int i = 0; i < transform.ChildCount(); ++i) Arrange(transform.Child(i), axis);
}

float MinLengthOf(const RectTransform& rect, UiAxis axis) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element ? element->MinSize()[axis] : 0;
}

}  // namespace

REFLECT(LayoutController, UiComponent) {}

void LayoutController::OnEnable() { Layout::MarkDirty(GetRect()); }

REFLECT(LayoutElement, UiComponent) {
    FIELD_AS(m_minSize, "min_size").Range(0, MaxUiLength);
    FIELD_AS(m_flex, "flex").Range(0, 1000);
    FIELD_AS(m_ignored, "ignored");
    PROPERTY_AS(MinSize, "min_size");
}

void LayoutElement::SetMinSize(const Vector2& size) {
    if (std::exchange(m_minSize, size) != size) Layout::MarkDirty(GetRect());
}

void Layout::MarkDirty(RectTransform& rect) {
    RectTransform& root = LayoutRoot(rect);
    // Without a controller on the root there is nothing to run.
    if (root.GetComponent<LayoutController>() && !Contains(*dirtyRoots, &root)) dirtyRoots->push_back(&root);
}

void Layout::RebuildNow() {
    for (int round = 0; round < MaxRounds && !dirtyRoots->empty(); ++round) {
        // The queue is swapped for an empty one, so marks made during this round wait for the next
        // instead of changing the list being walked.
        for (const Ref<RectTransform>& root : std::exchange(*dirtyRoots, {})) {
            // The whole tree gets its widths before any height, since a height may depend on the
            // width, as with wrapped text.
            for (const UiAxis axis : {AxisX, AxisY}) {
                if (root) Arrange(root->GetTransform(), axis);
            }
        }
    }
}

float Layout::ContentLength(const RectTransform& rect, UiAxis axis) {
    // A group's background picture has no say in its size.
    const LayoutSource* source = rect.GetComponent<LayoutGroup>();
    if (!source) source = rect.GetComponent<LayoutSource>();
    return std::max(MinLengthOf(rect, axis), source ? source->ContentLength(axis) : 0);
}

float Layout::PreferredLength(const RectTransform& rect, UiAxis axis) {
    const ContentSizeFitter* fitter = rect.GetComponent<ContentSizeFitter>();
    // Under a fitter the present length is only the result of an earlier fit. Counting it as given
    // would keep the rectangle from shrinking with its content.
    const float given = fitter && fitter->Fits(axis) ? 0 : rect.GivenLength(axis);
    // A given length of 80 with a minimum of 100 yields 100.
    return given > 0 ? std::max(given, MinLengthOf(rect, axis)) : ContentLength(rect, axis);
}

}  // namespace Engine
