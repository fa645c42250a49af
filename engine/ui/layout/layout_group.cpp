/*
 * Places the children of a row or column. Along the group's own axis they follow one another and
 * share spare room by flex; across it each is placed by itself. ContentLength measures the same
 * members for whoever sizes the group, with the same padding and spacing. Changes only mark the
 * layout dirty, and ArrangeChildren does the work when the layout runs.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

float FlexOf(const RectTransform& rect) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element ? element->Flex() : 0;
}

/// The length before any spare room is shared out.
float BaseLength(const RectTransform& rect, UiAxis axis) {
    // A flexible member starts from its minimum alone, so its content does not skew the sharing. A
    // positive flex implies that the element exists.
    return FlexOf(rect) > 0 ? rect.GetComponent<LayoutElement>()->MinSize()[axis] : Layout::PreferredLength(rect, axis);
}

}  // namespace

REFLECT(LayoutGroup, LayoutController) {
    FIELD_AS(m_padding, "padding").Range(0, MaxUiLength);
    FIELD_AS(m_spacing, "spacing").Range(0, MaxUiLength);
    FIELD_AS(m_alignment, "align");
    PROPERTY_AS(Spacing, "spacing");
}
REFLECT(HorizontalLayout, LayoutGroup) {}
REFLECT(VerticalLayout, LayoutGroup) {}

void LayoutGroup::SetPadding(const Padding& padding) {
    if (std::exchange(m_padding, padding) != padding) Layout::MarkDirty(GetRect());
}

void LayoutGroup::SetSpacing(float spacing) {
    if (std::exchange(m_spacing, spacing) != spacing) Layout::MarkDirty(GetRect());
}

void LayoutGroup::OnDisable() {
    // If the component's own flag is still set, only its object went inactive, and the members
    // keep their places.
    if (Enabled()) return;
    for (RectTransform* member : Members()) {
        // An empty span withdraws the place that the group gave.
        member->Place(AxisX, std::nullopt);
        member->Place(AxisY, std::nullopt);
    }
}

void LayoutGroup::OnChildrenChanged() {
    if (IsActiveAndEnabled()) Layout::MarkDirty(GetRect());
}

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (const Transform* child : GetTransform().Children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        // Asks for the child's own flag, not the hierarchy's, so a group under an inactive parent
        // still counts its members.
        if (rect && child->GetGameObject().ActiveSelf() && !(element && element->Ignored())) members.push_back(rect);
    }
    return members;
}

float LayoutGroup::ContentLength(UiAxis axis) const {
    const std::vector<RectTransform*> members = Members();
    float length = 0;
    for (const RectTransform* member : members) {
        const float preferred = Layout::PreferredLength(*member, axis);
        length = axis == m_axis ? length + preferred : std::max(length, preferred);
    }
    // Three members of 50 with spacing 10 and padding of 5 at both ends make 150 + 20 + 10 = 180.
    // An empty group must skip this, or it would subtract a spacing.
    if (axis == m_axis && !members.empty()) length += m_spacing * (CountOf(members) - 1);
    return length + m_padding.Total(axis);
}

void LayoutGroup::ArrangeChildren(UiAxis axis) { axis == m_axis ? ArrangeAlong() : ArrangeAcross(axis); }

void LayoutGroup::ArrangeAlong() {
    const std::vector<RectTransform*> members = Members();
    std::vector<float> lengths;
    float spare = GetRect().Size()[m_axis] - m_padding.Total(m_axis) - m_spacing * (CountOf(members) - 1);
    float totalFlex = 0;
    for (const RectTransform* member : members) {
        spare -= lengths.emplace_back(BaseLength(*member, m_axis));
        totalFlex += FlexOf(*member);
    }

    // Flex only shares out room that is left; when members overflow, they keep their base lengths.
    const bool sharesSpare = totalFlex > 0 && spare > 0;
    // Shared room is used up, so nothing remains to align. Otherwise the alignment splits it, and
    // a negative spare shifts the row back, past the padding.
    float start = Lead(m_axis, sharesSpare ? 0 : spare);
    for (int i = 0; i < CountOf(members); ++i) {
        // A spare of 60 between flexes of 1 and 2 adds 20 and 40.
        const float length = lengths[i] + (sharesSpare ? spare * FlexOf(*members[i]) / totalFlex : 0);
        members[i]->Place(m_axis, RectTransform::Span{start, length});
        start += length + m_spacing;
    }
}

void LayoutGroup::ArrangeAcross(UiAxis axis) {
    const float room = std::max(0.0f, GetRect().Size()[axis] - m_padding.Total(axis));
    for (RectTransform* member : Members()) {
        // A member whose anchors stretch on this axis fills the room; others keep their preferred
        // length and are aligned.
        const float length = member->GetAnchors().Stretches(axis) ? room : Layout::PreferredLength(*member, axis);
        member->Place(axis, RectTransform::Span{Lead(axis, room - length), length});
    }
}

float LayoutGroup::Lead(UiAxis axis, float spare) const {
    // Vertical places count from the top while the alignment point counts from the bottom, hence
    // the flip: with 40 spare, a y of 1 adds nothing and a y of 0 adds all 40.
    return axis == AxisX ? m_padding.left + spare * m_alignment.point.x
                         : m_padding.top + spare * (1 - m_alignment.point.y);
}

}  // namespace Engine
