/*
 * Moves an award icon from a point above its source to a counter and raises OnFinished on arrival.
 * Initialise fixes both ends, the delay and the duration; Update then advances the timer and
 * ShowAt turns its fraction into position and transparency. The listener is expected to take the
 * icon back.
 */
#include "framework/ui/widgets/gold_award.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"

namespace {

constexpr Vector3 AboveSource{0, 2, 0};
/// Below 1, so that the vertical part of the way is covered early.
constexpr float RiseExponent = 0.35f;

}  // namespace

REFLECT(GoldAward, Component) {
    FIELD(m_speed);
    FIELD(m_alphaCurve);
    FIELD(m_image);
}

void GoldAward::Initialise(RectTransform& parentTo, const RectTransform& target, Transform* source, int value,
                           float delay) {
    m_value = value;
    m_canvasRect = &parentTo;
    m_timer = 0;
    m_delay = delay;
    m_sourceTransform = source;
    m_uiEndPos = target.AnchoredPosition();
    // Must come before the duration, which is measured from the start position found here.
    UpdateStartPos();
    m_duration = Distance(m_uiStartPos, m_uiEndPos) / m_speed;
    m_rectTransform = GetComponent<RectTransform>();
    GetTransform().SetParent(&parentTo.GetTransform(), Keep::LocalPose);
}

void GoldAward::UpdateStartPos() {
    const Camera* camera = Camera::Main();
    if (!m_sourceTransform || !camera) return;
    const Vector2 screenPoint = camera->WorldToScreenPoint(m_sourceTransform->Position() + AboveSource);
    m_uiStartPos = m_canvasRect->ScreenToLocal(screenPoint).value_or(m_uiStartPos);
}

void GoldAward::Update() {
    if (!m_rectTransform) return;
    m_delay -= Time::DeltaTime();
    if (m_delay < 0) m_timer += Time::DeltaTime();
    // With no distance to cover the icon counts as arrived at once.
    const float t = m_duration > 0 ? Clamp01(m_timer / m_duration) : 1;
    ShowAt(t);
    if (t >= 1) OnFinished(*this);
}

void GoldAward::ShowAt(float t) {
    // A tenth of the way across, the icon has already covered about 45 percent of the height, as
    // 0.1 to the power 0.35 is about 0.45.
    m_rectTransform->SetAnchoredPosition(m_uiStartPos +
                                         (m_uiEndPos - m_uiStartPos) * Vector2(t, std::pow(t, RiseExponent)));
    m_image->SetTint(m_color.WithAlpha(m_alphaCurve.Evaluate(t)));
}
