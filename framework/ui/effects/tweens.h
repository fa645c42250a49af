#pragma once

#include "engine/ui/graphics/image.h"
#include "framework/core/cached_behaviour.h"
#include "framework/core/maths/tween_utils.h"

namespace Kestrune {

/// The base of the components that keep something moving between two values.
class TweenValue : public Component {
public:
    /// From 0 to 1. Reading it moves the tween on, so read it once a frame.
    float Value();
    float Timer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }
    void ResetTween() { m_timer = 0; }

private:
    REFLECTED(TweenValue);

    float m_duration = 1;
    TweenMode m_type = TweenMode::PingPong;
    InterpType m_interp = InterpType::Smooth;
    bool m_useRealtime = false;  ///< Goes by the real time since start-up, and not by the timer.
    float m_timer = 0;
};

/// Moves its object, or its rectangle, by an offset from where it was enabled, and puts it back when disabled.
class TweenPosition final : public TweenValue {
    REFLECTED(TweenPosition);
    void OnEnable() override;
    void OnDisable() override { Place(m_startPos); }
    void Update() override { Place(Lerp(m_startPos, m_startPos + m_offset, Value())); }
    void Place(const Vector3& position);

    Vector3 m_offset;
    Vector3 m_startPos;
    Ref<RectTransform> m_rect;
};

/// Turns its object about one axis.
class TweenRotate final : public TweenValue {
    REFLECTED(TweenRotate);
    void Update() override;

    Vector3 m_axis = Axis::Forward;
    float m_from = 0;
    float m_to = 360;
    float m_snap = 0;  ///< Degrees to a step; 0 turns smoothly.
};

/// Grows and shrinks its object.
class TweenScale final : public TweenValue {
    REFLECTED(TweenScale);
    void Update() override { GetTransform().SetLocalScale(Lerp(m_from, m_to, Value())); }

    Vector3 m_from{1, 1, 1};
    Vector3 m_to{1, 1, 1};
};

/// Tints an image, by default the one beside it.
class TweenUIColor final : public TweenValue {
    REFLECTED(TweenUIColor);
    void Awake() override;
    void Update() override;

    Color m_from = Color::Clear;
    Color m_to = Color::Clear;
    Ref<Image> m_image;
};

}  // namespace Kestrune
