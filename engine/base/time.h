#pragma once

#include "engine/base/date_time.h"

/// The one clock. It moves only when the world steps, so a test drives every kind of time by stepping.
namespace Engine::Time {

inline constexpr float FixedDeltaTime = 0.02f;
/// Scaled time takes a longer frame as this long, so that a stall does not become a jump.
inline constexpr float MaxDeltaTime = 1.0f / 3;

/// Scaled seconds since the last frame; inside a fixed step, `FixedDeltaTime`.
float DeltaTime();
float UnscaledDeltaTime();
/// Scaled seconds since the world began.
float Now();
/// Real seconds since the world began, as of the start of this frame.
double Realtime();
int FrameCount();
bool InFixedStep();

float Scale();
/// Takes effect from the next frame. A negative scale counts as 0.
void SetScale(float scale);

DateTime UtcNow();
DateTime LocalNow();

/// How far scaled time has run past the last fixed step, as a fraction of a step.
float FixedStepFraction();

// For whatever runs the world.

void SetCalendar(DateTime utcNow, TimeSpan localOffset);
/// Moves real time and the calendar on without a frame, as when the device sleeps.
void Skip(TimeSpan span);
void BeginFrame(float realSeconds);
/// Whether another fixed step is due. From a call that gives true until one that gives false, `InFixedStep` holds.
bool NextFixedStep();

}  // namespace Engine::Time
