#pragma once

#include "engine/core.h"
#include "engine/ui/graphics/image.h"

/// An icon that flies from above whatever earned it to the counter that it pays into. It can be used again.
class GoldAward final : public Component {
public:
    /// In every frame from its arrival until the listener takes it away.
    Event<GoldAward&> OnFinished;

    /// Moves it below `parentTo`, in whose space the target's anchored position is taken, and starts the flight.
    void Initialise(RectTransform& parentTo, const RectTransform& target, Transform* source, int value, float delay);
    /// Without a source or a main camera the start stays as it was.
    void UpdateStartPos();
    Vector2 StartPosition() const { return m_uiStartPos; }
    int Value() const { return m_value; }
    void SetValue(int value) { m_value = value; }

private:
    REFLECTED(GoldAward);
    void Awake() override { m_color = m_image->Tint(); }
    void Update() override;
    void ShowAt(float t);

    float m_speed = 1000;  ///< Canvas units per second.
    Curve m_alphaCurve;    ///< Over the flight, from 0 to 1.
    Ref<Image> m_image;
    Ref<RectTransform> m_canvasRect;
    float m_timer = 0;
    Vector2 m_uiStartPos;
    Vector2 m_uiEndPos;
    float m_duration = 5;
    float m_delay = 0;
    Ref<Transform> m_sourceTransform;
    Ref<RectTransform> m_rectTransform;  ///< None before the first flight.
    Color m_color;
    int m_value = 0;
};
