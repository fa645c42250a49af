#pragma once

#include "framework/core/cached_behaviour.h"
#include "framework/core/maths/tween_utils.h"
#include "framework/motion/steering/locomotion.h"

/// The base of the routes through a level.
class FollowablePath : public Component {
public:
    /// The class of follower that drives it.
    virtual const Type& FollowerType() const = 0;
    virtual float Length() const = 0;
    /// How far along a position lies, from 0 to 1. The point that the agent heads for narrows the search.
    virtual float GetNormalizedDistance(const Vector3& position, const IPathPoint* nextPoint) const = 0;

private:
    REFLECTED(FollowablePath);
};

/// The base of the followers, each of which moves agents along one route.
///
/// An agent's owner fills in the agent, the follower's settings and the desired speed, calls `Reset`, and then calls
/// `Move` every frame, giving the desired speed afresh each time.
class FollowScript : public CachedBehaviour {
public:
    TweenMode Mode() const { return m_mode; }
    virtual LocomotionSettings* Settings() const { return m_locomotionSettings; }
    virtual float StartDelay() const { return m_startDelay; }
    virtual void SetStartDelay(float seconds) { m_startDelay = seconds; }

    virtual FollowablePath* Path() const = 0;
    /// A route of another kind leaves it with none.
    virtual void SetPath(FollowablePath* path) = 0;
    virtual float Length() const = 0;
    virtual float Duration() const = 0;

    /// Puts the agent at the start.
    virtual void Reset(LocomotionData& data) = 0;
    virtual void Move(LocomotionData& data, float dt) = 0;
    virtual Vector3 GetSnapshotPosition(int index);

protected:
    void Check(ContentCheck& check) const override;

    TweenMode m_mode = TweenMode::Once;
    InterpType m_interpType = InterpType::Smooth;  ///< Only along a spline.
    Ref<LocomotionSettings> m_locomotionSettings;
    float m_startDelay = 0;  ///< Seconds; only on waypoints.

private:
    REFLECTED(FollowScript);
};
