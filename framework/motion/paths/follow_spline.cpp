/*
 * Places an agent on the spline by the distance it has covered. `Reset` and `Move` both go through
 * `Advance`, where a scale of 0 places the agent without carrying it on.
 */
#include "framework/motion/paths/follow_spline.h"

#include "engine/reflection/reflect.h"

REFLECT(FollowSpline, FollowScript) {
    FIELD(m_spline);
    FIELD(m_startDistance);
}

void FollowSpline::FindSpline() {
    if (!m_spline) m_spline = GetComponentInChildren<Spline>(Inactive::SkipBelow);
}

void FollowSpline::Reset(LocomotionData& data) {
    data.Distance = m_startDistance;
    data.Finished = false;
    Advance(data, 0, 0);
}

void FollowSpline::Advance(LocomotionData& data, float scale, float dt) const {
    constexpr float DegreesPerSecond = 30;
    const float length = Length();
    const float advance = data.DesiredSpeed * scale * Time::DeltaTime();
    const float t = TweenUtils::Tween(data.Distance, advance, length, m_mode, m_interpType);

    Vector3 up;
    Vector3 dir;
    ILocomotionAgent& agent = *data.Agent;
    agent.SetPosition(m_spline->getPosition(length > 0 ? t : 0, up, dir));
    const Quaternion facing = LookRotation(dir, up);
    // A reset or standing agent faces along the curve at once. Otherwise it turns by at most 30
    // degrees a second, which is 3 degrees for a `dt` of 0.1.
    const bool snaps = scale == 0 || data.DesiredSpeed == 0;
    agent.SetRotation(snaps ? facing : RotateTowards(agent.rotation(), facing, DegreesPerSecond * dt));
    if (data.Distance >= length && m_mode == TweenMode::Once) data.Finished = true;
}
