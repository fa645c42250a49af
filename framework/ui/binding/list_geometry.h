#pragma once

#include "engine/core.h"
#include "engine/ui/placing.h"

namespace Kestrune {

/// The arithmetic of a scrolling list of which only a window of entries exists. Positions are those of a `ScrollRect`.
struct ListGeometry {
    UiAxis axis = AxisX;
    int count = 0;
    int poolSize = 0;
    float entryLength = 0;
    float spacing = 0;
    Padding padding;  ///< As authored.
    float viewLength = 0;
    float cursor = 0.5f;  ///< Where in the view the focus belongs, as a fraction of it.

    /// The start of a window with that entry in its middle, as far as the list allows.
    int CalculateStartIndex(int focus) const;
    /// The start of the window for a scroll position.
    int CalculateStartIndex(float position) const;
    /// The padding that stands in for the entries outside the window.
    Padding PaddingFor(int startIndex) const;

    /// Of an entry's centre, as a fraction of the content.
    float CalculateContentPosition(int focus) const;
    /// What brings an entry to the cursor; `current` when there is nothing to scroll.
    float PositionFor(int focus, float current) const;
    /// The entry nearest the cursor.
    int CalculateFocusItem(float position) const;

private:
    int Hidden() const { return std::max(0, count - poolSize); }
    float ContentLength() const { return count * entryLength + (count - 1) * spacing + padding.Total(axis); }
    float CentreOf(int index) const;
};

}  // namespace Kestrune
