#pragma once

#include "engine/core.h"

/// Passes the events of an animation clip on to its object and that object's ancestors.
class AnimationEvent final : public Component {
public:
    void SendAnimationEvent(const std::string& id) { SendMessageUpwards("AnimationEvent", id); }

private:
    REFLECTED(AnimationEvent);
};
