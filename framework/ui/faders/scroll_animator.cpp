/*
 * Sizes a rectangle from the fader's value and plays a sound on both showing and hiding.
 * LateUpdate does the sizing, so it uses the value that Update left for this frame.
 */
#include "framework/ui/faders/scroll_animator.h"

#include "engine/assets/content_check.h"
#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"

namespace {
constexpr std::string_view PageSound = "TurnPage";
}

REFLECT(ScrollAnimator, Kestrune::ItemController) {
    FIELD(m_horizontal);
    FIELD(m_minHeight);
    FIELD(m_maxHeight);
    FIELD(m_minWidth);
    FIELD(m_maxWidth);
    FIELD(m_rect);
}

void ScrollAnimator::Show() {
    ItemController::Show();
    Audio::Play(PageSound);
}

void ScrollAnimator::Hide() {
    ItemController::Hide();
    Audio::Play(PageSound);
}

void ScrollAnimator::LateUpdate() {
    if (m_horizontal) {
        // Both widths default to 150, so a horizontal scroll moves only once content makes them
        // differ.
        m_rect->SetWidth(SmoothStep(m_minWidth, m_maxWidth, Value()));
    } else {
        m_rect->SetHeight(SmoothStep(m_minHeight, m_maxHeight, Value()));
    }
}

void ScrollAnimator::Check(ContentCheck& check) const {
    if (!m_rect) check.Problem("a ScrollAnimator needs m_rect");
}
