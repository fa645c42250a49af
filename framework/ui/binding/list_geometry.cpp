/*
 * Converts between entry indexes, scroll positions and padding for a list whose rows exist only
 * inside a window. Vertical scroll positions run from the bottom, so that axis is flipped to keep
 * entry 0 at the top.
 */
#include "framework/ui/binding/list_geometry.h"

namespace Kestrune {

int ListGeometry::CalculateStartIndex(int focus) const { return Clamp(std::max(focus, 0) - poolSize / 2, 0, Hidden()); }

int ListGeometry::CalculateStartIndex(float position) const {
    const float fromStart = Clamp01(axis == AxisX ? position : 1 - position);
    // The range splits into `Hidden() + 1` equal bands, one per start: 20 entries with a pool of 7
    // give 14, and the clamp brings position 1 back from 14 to 13.
    return Clamp(ToInt(entryLength * (Hidden() + 1) * fromStart / entryLength), 0, Hidden());
}

Padding ListGeometry::PaddingFor(int startIndex) const {
    Padding result = padding;
    if (Hidden() == 0) return result;
    float& leading = axis == AxisX ? result.left : result.top;
    float& trailing = axis == AxisX ? result.right : result.bottom;
    // Both sides add up to the same total for every start, so moving the window does not resize
    // the content.
    leading += startIndex * entryLength;
    // This takes the authored leading padding off too, so a long list is that much shorter than `ContentLength`.
    trailing += Hidden() * entryLength - leading;
    return result;
}

float ListGeometry::CentreOf(int index) const {
    return (axis == AxisX ? padding.left : padding.bottom) + entryLength * 0.5f + index * (entryLength + spacing);
}

float ListGeometry::CalculateContentPosition(int focus) const { return Clamp01(CentreOf(focus) / ContentLength()); }

float ListGeometry::PositionFor(int focus, float current) const {
    const float content = ContentLength();
    // Equal lengths would divide by zero below.
    if (viewLength == content) return current;
    const float along =
        Clamp01((viewLength * cursor - content * CalculateContentPosition(focus)) / (viewLength - content));
    return axis == AxisX ? along : 1 - along;
}

int ListGeometry::CalculateFocusItem(float position) const {
    const float atCursor = viewLength * cursor - (viewLength - ContentLength()) * position;
    int nearest = 0;
    for (int index = 1; index < count; ++index) {
        if (std::abs(atCursor - CentreOf(index)) < std::abs(atCursor - CentreOf(nearest))) nearest = index;
    }
    // In a vertical list the search counted from the bottom; an empty list gives 0.
    return axis == AxisX ? nearest : std::max(0, count - 1 - nearest);
}

}  // namespace Kestrune
