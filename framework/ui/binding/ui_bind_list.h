#pragma once

#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "framework/ui/binding/binding_base.h"
#include "framework/ui/binding/list_geometry.h"

namespace Kestrune {

/// Shows an observable list of any length with a fixed pool of rows. It sits on the content of a scroll view, beside a
/// layout group, whose padding stands in for the entries outside the pool's window. It moves on real time.
class UIBindList final : public BindingBase {
public:
    UIBindList() : BindingBase({"Focus", "Count", "ScrollTo"}) {}

    /// Snapping has picked an entry. It gives the row that shows it, or none if the window has not reached it yet.
    Event<GameObject*> OnNewFocus;

    int Focus() const { return m_focus; }
    /// Jumps there.
    void SetFocus(int focus);
    /// One step of a glide towards the entry.
    void ScrollToItem(int focus);
    /// In a list that snaps: glides there once let go, as if it had been slid there, reporting each entry it passes.
    /// In one that does not: glides until the entry stands where the focus would, or as near as the row's ends let it,
    /// and then lets the row be. Either way a touch that holds the list again forgets it.
    void GlideTo(int focus) { m_glideTo = focus; }

    int element_size() const { return m_elementSize; }
    int ItemCount() const { return m_numElements; }
    int StartIndex() const { return m_startIndex; }
    int EndIndex() const { return m_startIndex + std::min(m_numElements, m_maxElements) - 1; }
    GameObject* ListItemPrefab() const { return m_listItemPrefab; }
    ScrollRect* scrollRect() const;
    LayoutGroup* layout() const;

    /// Rebuilds the window around the focus, for that count of entries.
    void UpdateValue(const BoundValue& value) override;
    void UpdateValue(std::string_view path, int index, const BoundValue& value) override;

private:
    REFLECTED(UIBindList);
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    UiAxis Axis() const { return layout() && layout()->IsHorizontal() ? AxisX : AxisY; }
    ListGeometry Geometry() const;
    float Position() const { return scrollRect()->NormalizedPosition(Axis()); }
    float CalculateDesiredScrollPosition(int focus) const;

    void CreatePool();
    void SetPadding(int startPos);
    void UpdateWindow();
    void IncStartIndex();
    void DecStartIndex();
    static void MoveRow(GameObject& row, int siblingIndex, int itemIndex);

    void HandleResized();
    void JumpToFocus(int focus);
    void AutoScroll(float target);
    void Snap();
    void Glide();
    void ReportFocus(int index);

    Ref<GameObject> m_listItemPrefab;  ///< Its root has a provider that inherits "Item".
    int m_maxElements = 7;             ///< The pool. It must be a row longer than the view.
    int m_scrollItems = 6;             ///< A shorter list stands still at `m_defaultScrollPos`.
    float m_defaultScrollPos = 0.5f;
    Ref<Text> m_label;  ///< An optional readout of the position.
    int m_elementSize = 203;
    float m_cursorPosition = 0.5f;
    bool m_autoScroll = false;  ///< Snaps to the entry nearest the cursor, and ignores "ScrollTo".
    int m_glideTo = -1;         ///< Where the list glides to, until that entry reaches the cursor or a touch stops it.

    int m_focus = 0;
    std::vector<Ref<GameObject>> m_listItems;  ///< In the order of the window.
    int m_startIndex = 0;
    int m_numElements = 0;
    mutable Ref<ScrollRect> m_scrollRect;
    mutable Ref<LayoutGroup> m_layout;
    bool m_delayUpdate = false;  ///< The next late update leaves the window alone.
    Padding m_defaultPadding;
    bool m_autoScrolling = false;
    float m_autoScrollVelocity = 0;
    float m_autoScrollDelay = 0;
    bool m_focusSet = false;        ///< A focus has been reported since the last rebuild.
    bool m_updatePosition = false;  ///< Jump again when the content next changes size.
    float m_spacing = 5;
    int m_scrollTo = -1;
};

}  // namespace Kestrune
