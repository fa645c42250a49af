#pragma once

#include "framework/core/mono_singleton.h"

/// A clock on real time, with a scale of its own, that runs on while the game is paused. No step is longer than 0.1 s.
class SimpleTimer final : public Tracked {
public:
    /// Registers with the `TimeManager`, so it cannot be a plain member of a component: make it on waking.
    SimpleTimer();
    SimpleTimer(const SimpleTimer&) = delete;
    SimpleTimer& operator=(const SimpleTimer&) = delete;

    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    float deltaTime() const { return m_deltaTime * m_timeScale; }
    float fixedDeltaTime() const { return m_fixedDeltaTime * m_timeScale; }
    /// Neither scaled nor clamped.
    float TimeSinceBirth() const;

    void Tick();
    void FixedTick();

private:
    float m_timeScale = 1;
    float m_deltaTime = 0;
    float m_fixedDeltaTime = 0;
    double m_birthTime = Time::Realtime();
    double m_lastTime = m_birthTime;
    double m_lastFixedTime = m_birthTime;
};

/// Ticks every `SimpleTimer`. It takes its object out of the scene to last the whole run, so it shares that with
/// nothing.
class TimeManager final : public MonoSingleton<TimeManager> {
public:
    /// The real-time frame step. It reads 0 in the frame in which it is first asked for.
    static float deltaTime();

    void Add(SimpleTimer& timer);
    void Remove(SimpleTimer& timer);

private:
    REFLECTED(TimeManager);
    void AwakeSingleton() override;
    void Update() override;
    void FixedUpdate() override;

    std::vector<Ref<SimpleTimer>> m_timers;
};
