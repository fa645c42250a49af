#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Holds the running routines and resumes them, in the order they were started.
class RoutineScheduler {
public:
    enum class Moment { AfterFixedStep, AfterUpdate, EndOfFrame };

    static RoutineHandle Start(Component& owner, Routine routine);
    static void Resume(Moment moment);
};

}  // namespace Engine
