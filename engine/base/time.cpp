/*
 * Keeps real, scaled and fixed time for each world in one shared record. `BeginFrame` moves real
 * and scaled time on; `NextFixedStep` is then called until it gives false, bringing fixed time up
 * to scaled time. In between, `DeltaTime` and `Now` answer from the fixed clock.
 */
#include "engine/base/time.h"

#include <algorithm>

#include "engine/base/world_local.h"

namespace Engine::Time {
namespace {

struct Clock {
    double realtime = 0;
    double scaledTime = 0;
    double fixedTime = 0;
    float realDelta = 0;
    float scaledDelta = 0;
    float scale = 1;
    int frame = 0;
    bool inFixedStep = false;
    DateTime utcAtStart;
    TimeSpan localOffset;
};

WorldLocal<Clock> worldClock;

}  // namespace

float DeltaTime() { return worldClock->inFixedStep ? FixedDeltaTime : worldClock->scaledDelta; }
float UnscaledDeltaTime() { return worldClock->realDelta; }
float Now() { return static_cast<float>(worldClock->inFixedStep ? worldClock->fixedTime : worldClock->scaledTime); }
double Realtime() { return worldClock->realtime; }
int FrameCount() { return worldClock->frame; }
bool InFixedStep() { return worldClock->inFixedStep; }

float Scale() { return worldClock->scale; }
void SetScale(float scale) { worldClock->scale = std::max(0.0f, scale); }

DateTime UtcNow() { return worldClock->utcAtStart + TimeSpan::FromSeconds(worldClock->realtime); }
DateTime LocalNow() { return UtcNow() + worldClock->localOffset; }

float FixedStepFraction() {
    const double past = worldClock->scaledTime - worldClock->fixedTime;
    // With scaled time at 0.05 and fixed time at 0.04 this is 0.5. The slack in `NextFixedStep`
    // can leave fixed time slightly ahead, hence the lower bound.
    return std::clamp(static_cast<float>(past / FixedDeltaTime), 0.0f, 1.0f);
}

void SetCalendar(DateTime utcNow, TimeSpan localOffset) {
    // Taking off the real time already run makes `UtcNow` give `utcNow` at this moment, however
    // late the call.
    worldClock->utcAtStart = utcNow - TimeSpan::FromSeconds(worldClock->realtime);
    worldClock->localOffset = localOffset;
}

void Skip(TimeSpan span) { worldClock->realtime += span.TotalSeconds(); }

void BeginFrame(float realSeconds) {
    Clock& clock = *worldClock;
    ++clock.frame;
    clock.realDelta = std::max(0.0f, realSeconds);
    // The cap comes before the scale: a stall of 2 seconds at scale 0.5 adds a sixth of a second.
    clock.scaledDelta = std::min(clock.realDelta, MaxDeltaTime) * clock.scale;
    clock.realtime += clock.realDelta;
    clock.scaledTime += clock.scaledDelta;
}

bool NextFixedStep() {
    // Without it, rounding would put off the step that is due exactly at the end of a frame.
    constexpr double Slack = 1e-6;
    Clock& clock = *worldClock;
    clock.inFixedStep = clock.fixedTime + FixedDeltaTime <= clock.scaledTime + Slack;
    if (clock.inFixedStep) clock.fixedTime += FixedDeltaTime;
    return clock.inFixedStep;
}

}  // namespace Engine::Time
