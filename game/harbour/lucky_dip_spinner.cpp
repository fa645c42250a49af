/*
 * Draws the result first and then plays a spin whose length makes the wheel stop on it. Spin fixes
 * the selection, speed and duration; Update only turns the wheel and reports.
 */
#include "game/harbour/lucky_dip_spinner.h"

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "framework/core/time_manager.h"

REFLECT(LuckyDipSpinner, Component) {
    FIELD(m_spinner);
    FIELD(m_spinSpeed);
    FIELD(m_spinDuration);
    FIELD(m_selectionWeights);
}

namespace {

float Smooth(float from, float to, float t) {
    t = Clamp01(t);
    // Averages one half over t from 0 to 1, which the duration in Spin relies on.
    return from + (to - from) * (3 * t * t - 2 * t * t * t);
}

}  // namespace

void LuckyDipSpinner::Check(ContentCheck& check) const { CheckGiven(check, {{m_spinner, "m_spinner"}}); }

int LuckyDipSpinner::GetSelection() const {
    float total = 0;
    for (float weight : m_selectionWeights) total += weight;
    const float draw = Random().Range(0.0f, total);
    float sum = 0;
    for (int i = 0; i < CountOf(m_selectionWeights); ++i) {
        // With weights 1 and 3, a draw of 0.5 gives segment 0 and a draw of 1 gives segment 1.
        sum += m_selectionWeights[i];
        if (draw < sum) return i;
    }
    return 0;
}

void LuckyDipSpinner::Spin() {
    m_spinning = true;
    const int turns = static_cast<int>(m_spinSpeed * m_spinDuration * 0.5f / 360);
    // The eased spin covers half of speed times duration. At 180 degrees over 4 seconds that is
    // one turn; segment 2 of 8 adds 90 degrees, hence 1 second.
    m_speed = static_cast<float>(turns) * 360 * 2 / m_spinDuration;
    m_selection = GetSelection();
    const int segments = std::max(1, CountOf(m_selectionWeights));
    // A wheel too slow for one turn has no speed: it never finishes, and its state leaves by its own limit.
    m_desiredDuration = m_speed > 0
                            ? m_spinDuration + static_cast<float>(m_selection) * (360.0f / segments) * 2 / m_speed
                            : std::numeric_limits<float>::infinity();
    m_timer = 0;
    if (Required(*this, m_spinner, "m_spinner")) m_spinner->SetLocalRotation(Quaternion());
}

void LuckyDipSpinner::Update() {
    if (!m_spinning) return;
    const float dt = TimeManager::deltaTime();
    const float p = Clamp01(m_timer / m_desiredDuration);
    // Speeds up, then slows down; past the end p stays 1 and f is 0, so the wheel rests.
    const float f = p <= 0.5f ? Smooth(0, 1, 2 * p) : Smooth(1, 0, 2 * (p - 0.5f));
    if (m_spinner) m_spinner->SetLocalRotation(m_spinner->LocalRotation() * AngleAxis(f * m_speed * dt, Axis::Forward));
    m_timer += dt;
    if (m_timer > m_desiredDuration + RestTime) OnSpinFinished(m_selection);
}
