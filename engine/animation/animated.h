#pragma once

#include "engine/scene/game_object.h"

namespace Engine {

/// A component that moves on in the animation phase of every frame in which it is enabled.
class Animated : public Component {
public:
    /// Moves on by hand and poses at once, even while disabled. With 0 it only poses.
    virtual void Advance(float seconds) = 0;

    /// Whether it ignores the time scale.
    bool RealTime() const { return m_realTime; }
    void SetRealTime(bool realTime) { m_realTime = realTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    REFLECTED(Animated);

    bool m_realTime = false;
};

}  // namespace Engine
