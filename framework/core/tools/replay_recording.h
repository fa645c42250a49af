#pragma once

#include "engine/core.h"

/// The controls of a video recorder for battles. No recorder stands behind them: they only raise their events.
namespace ReplayRecording {

Event<>& OnStartRecording();
Event<>& OnStopRecording();
Event<>& OnResetRecording();

inline bool APIAvailable() { return false; }
inline bool isRecording() { return false; }
inline bool recordingAvailable() { return false; }
inline void Discard() {}
inline void Preview() {}
inline void PlayRecording() {}

// What a handler throws is logged and kept, and does not reach the caller.
void StartRecording();
void StopRecording();
void ResetRecording();
const std::string& LastError();

}  // namespace ReplayRecording
