#pragma once

#include "framework/motion/paths/spline.h"

/// Carries agents along a spline. It does not steer them: it puts them on the curve, and turns them after it.
class FollowSpline final : public FollowScript {
public:
    Spline* Path() const override { return m_spline; }
    void SetPath(FollowablePath* path) override { m_spline = Cast<Spline>(path); }
    float Length() const override { return m_spline->Length(); }
    float Duration() const override { return 0; }

    void Reset(LocomotionData& data) override;
    /// `dt` limits only the turn; the agent advances by the frame's time.
    void Move(LocomotionData& data, float dt) override { Advance(data, 1, dt); }

private:
    REFLECTED(FollowSpline);
    void OnLoaded() override { FindSpline(); }
    void Awake() override { FindSpline(); }

    void FindSpline();
    void Advance(LocomotionData& data, float scale, float dt) const;

    Ref<Spline> m_spline;  ///< The first on or below its own object if none is given.
    float m_startDistance = 0;
};
