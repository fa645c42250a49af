/*
 * Moves a fixed pool of rows along a list of any length and scrolls it by jump, glide or snap. A
 * new count makes `UpdateValue` hand out the rows afresh and jump to the focus. From then on
 * `LateUpdate` first moves the scroll position and then lets `UpdateWindow` recycle rows until the
 * window fits it. Row k of `m_listItems` shows entry `m_startIndex + k`, so the row order, the
 * sibling order and the start index have to change together.
 */
#include "framework/ui/binding/ui_bind_list.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"

namespace Kestrune {
namespace {

constexpr float GlideTime = 0.1f;      ///< Seconds.
constexpr float SnapDelay = 0.2f;      ///< Seconds after a release.
constexpr float SnapSpeed = 50;        ///< Units per second, below which a flick is over.
constexpr float GlideArrival = 1e-3f;  ///< Of the normalised position, near enough for a glide to end there.

}  // namespace

REFLECT(UIBindList, BindingBase) {
    FIELD(m_listItemPrefab);
    FIELD(m_maxElements);
    FIELD(m_scrollItems);
    FIELD(m_defaultScrollPos);
    FIELD(m_label);
    FIELD(m_elementSize);
    FIELD(m_cursorPosition);
    FIELD(m_autoScroll);
}

ScrollRect* UIBindList::scrollRect() const {
    if (!m_scrollRect) m_scrollRect = GetComponentInParent<ScrollRect>(Inactive::Include);
    return m_scrollRect;
}

LayoutGroup* UIBindList::layout() const {
    if (!m_layout) m_layout = GetComponent<LayoutGroup>();
    return m_layout;
}

ListGeometry UIBindList::Geometry() const {
    return {.axis = Axis(),
            .count = m_numElements,
            .poolSize = m_maxElements,
            .entryLength = static_cast<float>(m_elementSize),
            .spacing = m_spacing,
            .padding = m_defaultPadding,
            .viewLength = scrollRect() ? scrollRect()->GetRect().Size()[Axis()] : 0,
            .cursor = m_cursorPosition};
}

// Lifecycle

void UIBindList::Awake() {
    if (const LayoutGroup* group = layout()) {
        // `SetPadding` overwrites the group's padding, so the authored one is saved first;
        // otherwise each new window would add its hidden length to that of the last.
        m_defaultPadding = group->GetPadding();
        m_spacing = group->Spacing();
        group->GetRect().OnResized.Add(this, &UIBindList::HandleResized);
    }
    CreatePool();
}

/// A row wakes before it is attached, so its provider follows only the index that the list gives it.
void UIBindList::CreatePool() {
    for (int i = 0; m_listItemPrefab && i < m_maxElements; ++i) {
        GameObject& row = Instantiate(*m_listItemPrefab);
        row.GetTransform().SetParent(&GetTransform(), Keep::LocalPose);
        row.SetActive(false);
        m_listItems.push_back(&row);
    }
}

void UIBindList::OnDestroy() {
    // The member is emptied first, so code that runs during the destruction finds no rows.
    for (GameObject* row : std::exchange(m_listItems, {})) Destroy(row);
}

void UIBindList::Update() {
    if (m_label && scrollRect()) m_label->SetText(Format("Pos {0:0.00}", Position()));
}

void UIBindList::LateUpdate() {
    if (scrollRect()) {
        if (m_autoScroll) {
            Snap();
        } else if (m_glideTo >= 0 && m_glideTo < m_numElements) {
            // `GlideTo` takes precedence over "ScrollTo", which stays in force until the next jump
            // clears it.
            Glide();
        } else if (m_scrollTo >= 0 && m_scrollTo < m_numElements) {
            ScrollToItem(m_scrollTo);
        }
        if (layout() && !m_delayUpdate) UpdateWindow();
    }
    m_delayUpdate = false;
}

// Values

void UIBindList::UpdateValue(std::string_view path, int, const BoundValue& value) {
    const int* index = value.If<int>();
    if (path == "Count") UpdateValue(value);
    // `SetItems` raises "Focus" before "Count", so this jump may still use the old count; the
    // rebuild that follows jumps again with the new one.
    if (path == "Focus" && index) SetFocus(*index);
    if (path == "ScrollTo" && index) m_scrollTo = *index;
}

void UIBindList::UpdateValue(const BoundValue& value) {
    if (m_listItems.empty()) return;
    // All rows go dark first, so those left over when the list shrinks stay hidden.
    for (const Ref<GameObject>& row : m_listItems) row->SetActive(false);
    m_numElements = value.To<int>().value_or(0);
    // This needs the new count: 20 entries, a pool of 7 and focus 10 start at 7, so the rows show
    // 7 to 13.
    m_startIndex = Geometry().CalculateStartIndex(m_focus);
    for (int k = 0; k < std::min(m_numElements, CountOf(m_listItems)); ++k) {
        auto* provider = m_listItems[k]->GetComponent<DataStoreProvider>();
        if (!provider) continue;
        // Enabling the row runs its provider's `Initialise`, so the index has to be in place
        // before that.
        provider->SetItemIndex(m_startIndex + k);
        provider->GetGameObject().SetActive(true);
    }
    if (scrollRect()) scrollRect()->SetEnabled(m_numElements >= m_scrollItems);
    SetPadding(m_startIndex);
    SetFocus(m_focus);
    // Makes the next `Snap` report its entry even if the index is unchanged, as the rows have been
    // handed out anew.
    m_focusSet = false;
}

// The window

void UIBindList::SetPadding(int startPos) {
    if (layout()) layout()->SetPadding(Geometry().PaddingFor(startPos));
}

void UIBindList::UpdateWindow() {
    // Without pool rows the count stays 0 and so does the start, so neither step rotates an empty
    // vector.
    const int wanted = Geometry().CalculateStartIndex(Position());
    while (m_startIndex < wanted) IncStartIndex();
    while (m_startIndex > wanted) DecStartIndex();
}

void UIBindList::IncStartIndex() {
    std::ranges::rotate(m_listItems, m_listItems.begin() + 1);
    SetPadding(++m_startIndex);
    // `EndIndex` is read after the increment: going from start 7 to 8 with 7 rows, the row that
    // showed entry 7 now shows 14.
    MoveRow(*m_listItems.back(), GetTransform().ChildCount() - 1, EndIndex());
}

void UIBindList::DecStartIndex() {
    std::ranges::rotate(m_listItems, m_listItems.end() - 1);
    SetPadding(--m_startIndex);
    MoveRow(*m_listItems.front(), 0, m_startIndex);
}

void UIBindList::MoveRow(GameObject& row, int siblingIndex, int itemIndex) {
    auto* provider = row.GetComponent<DataStoreProvider>();
    if (!provider) return;
    row.GetTransform().SetSiblingIndex(siblingIndex);
    provider->SetItemIndex(itemIndex);
}

// Scrolling

float UIBindList::CalculateDesiredScrollPosition(int focus) const {
    return m_numElements < m_scrollItems ? m_defaultScrollPos : Geometry().PositionFor(focus, Position());
}

void UIBindList::SetFocus(int focus) {
    m_focus = focus;
    if (!scrollRect()) return;
    m_updatePosition = true;
    m_delayUpdate = true;
    JumpToFocus(focus);
}

void UIBindList::HandleResized() {
    // The flag is cleared before the jump because the jump rebuilds the layout, which can resize
    // the content and lead back here.
    if (std::exchange(m_updatePosition, false) && scrollRect()) JumpToFocus(m_focus);
}

void UIBindList::JumpToFocus(int focus) {
    scrollRect()->SetNormalizedPosition(Axis(), CalculateDesiredScrollPosition(focus));
    // Leftover inertia would carry the list away from the focus.
    scrollRect()->SetVelocity({});
    Layout::RebuildNow();
    m_scrollTo = -1;
}

void UIBindList::ScrollToItem(int focus) {
    if (scrollRect()) AutoScroll(CalculateDesiredScrollPosition(focus));
}

void UIBindList::AutoScroll(float target) {
    // The velocity is carried from frame to frame, so whatever stops a glide also has to zero it,
    // or the next one starts with the old speed.
    const float position = SmoothDamp(Position(), target, m_autoScrollVelocity, GlideTime, Time::UnscaledDeltaTime());
    scrollRect()->SetNormalizedPosition(Axis(), position);
}

void UIBindList::Snap() {
    // In an empty list the geometry still answers 0, which would be reported as an entry.
    if (m_numElements == 0) return;
    const int index = Geometry().CalculateFocusItem(Position());
    if (index != m_focus || !m_focusSet) ReportFocus(index);

    // A glide is dropped once its entry is nearest, and also when the list has shrunk past it.
    if (m_glideTo == index || m_glideTo >= m_numElements) m_glideTo = -1;
    if (Input::PointerHeld()) {
        m_autoScrolling = false;
        m_autoScrollVelocity = 0;
        m_autoScrollDelay = SnapDelay;
        m_glideTo = -1;
    } else if (Length(scrollRect()->Velocity()) < SnapSpeed && m_autoScrollDelay <= 0) {
        m_autoScrolling = true;
    } else {
        // The wait before a snap runs on the game's time; only the glide runs on real time.
        m_autoScrollDelay -= Time::DeltaTime();
    }
    if (m_autoScrolling) ScrollToItem(m_glideTo >= 0 ? m_glideTo : index);
}

void UIBindList::Glide() {
    const float target = CalculateDesiredScrollPosition(m_glideTo);
    if (Input::PointerHeld()) {
        m_glideTo = -1;
        return;
    }
    scrollRect()->SetVelocity({});
    ScrollToItem(m_glideTo);
    // The target is already clamped to the scroll range, so a glide to an end entry finishes even
    // if that entry cannot reach the cursor.
    if (std::abs(Position() - target) < GlideArrival) {
        scrollRect()->SetNormalizedPosition(Axis(), target);
        m_autoScrollVelocity = 0;
        m_glideTo = -1;
    }
}

void UIBindList::ReportFocus(int index) {
    // Set before the event, so a handler that reads `Focus` gets the new entry.
    m_focus = index;
    // The window moves only after `Snap`, so the entry may lie outside it: start 7 and index 14
    // give place 7, beyond a pool of 7, and the event carries none.
    const int place = index - m_startIndex;
    OnNewFocus(HasIndex(m_listItems, place) ? m_listItems[place].Get() : nullptr);
    m_focusSet = true;
    Audio::Play("ButtonSuccess");
}

}  // namespace Kestrune
