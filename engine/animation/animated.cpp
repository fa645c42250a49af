#include "engine/animation/animated.h"

#include "engine/base/containers.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/guarded.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// One that is disabled leaves a gap until the end of the next pass, which may be under way.
WorldLocal<std::vector<Animated*>> running;

void AdvanceAll() {
    // One that is enabled again by its own event must not run for ever, so those added meanwhile wait a frame.
    for (std::size_t i = 0, count = running->size(); i < count; ++i) {
        Animated* each = (*running)[i];
        if (!each) continue;
        const float realSeconds = std::min(Time::UnscaledDeltaTime(), Time::MaxDeltaTime);
        Guarded(each, [&] { each->Advance(each->RealTime() ? realSeconds : Time::DeltaTime()); });
    }
    std::erase(*running, nullptr);
}
const FrameHook advanceAll(FramePhase::Animation, &AdvanceAll);

}  // namespace

REFLECT(Animated, Component) { FIELD_AS(m_realTime, "realTime"); }

void Animated::OnEnable() { running->push_back(this); }

void Animated::OnDisable() { running->at(IndexOf(*running, this)) = nullptr; }

}  // namespace Engine
