/*
 * Drives real-time clocks from one component. A timer adds itself to the manager on construction,
 * and the manager's two update passes then store its frame step and its fixed step, each measured
 * from its own last time.
 */
#include "framework/core/time_manager.h"

#include "engine/reflection/reflect.h"

namespace {

constexpr float MaxStep = 0.1f;

WorldLocal<SimpleTimer> sharedTimer;

float StepSince(double& last) {
    // The last time moves on by the full gap before the clamp, so time over the limit is dropped,
    // not caught up: a 3 s stall gives one step of 0.1 s.
    const double now = Time::Realtime();
    return Clamp(static_cast<float>(now - std::exchange(last, now)), 0, MaxStep);
}

}  // namespace

SimpleTimer::SimpleTimer() { TimeManager::Instance().Add(*this); }

float SimpleTimer::TimeSinceBirth() const { return static_cast<float>(Time::Realtime() - m_birthTime); }

void SimpleTimer::Tick() { m_deltaTime = StepSince(m_lastTime); }

void SimpleTimer::FixedTick() { m_fixedDeltaTime = StepSince(m_lastFixedTime); }

REFLECT(TimeManager, MonoSingleton<TimeManager>) {}

float TimeManager::deltaTime() { return sharedTimer->deltaTime(); }

void TimeManager::Add(SimpleTimer& timer) {
    // References that have become null are swept out whenever a timer is added.
    std::erase(m_timers, nullptr);
    if (!Contains(m_timers, &timer)) m_timers.push_back(&timer);
}

void TimeManager::Remove(SimpleTimer& timer) { RemoveFirst(m_timers, &timer); }

void TimeManager::AwakeSingleton() {
    if (&Instance() == this) KeepAcrossScenes(GetGameObject());
}

void TimeManager::Update() {
    for (SimpleTimer* timer : m_timers) {
        if (timer) timer->Tick();
    }
}

void TimeManager::FixedUpdate() {
    for (SimpleTimer* timer : m_timers) {
        if (timer) timer->FixedTick();
    }
}
