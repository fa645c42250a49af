/*
 * Turns requests to start, stop or reset a recording into events for subscribers. The three
 * requests share one helper that handles a failing subscriber.
 */
#include "framework/core/tools/replay_recording.h"

#include "framework/core/tools/debug_utils.h"

namespace ReplayRecording {
namespace {

WorldLocal<Event<>> onStart;
WorldLocal<Event<>> onStop;
WorldLocal<Event<>> onReset;
WorldLocal<std::string> lastError;

// A raise that succeeds leaves the text alone, so it tells of the latest failure, not of the
// latest call.
void Raise(const Event<>& event) {
    try {
        event();
    } catch (const std::exception& failure) {
        *lastError = failure.what();
        Kestrune::DebugUtils::LogException(failure);
    }
}

}  // namespace

Event<>& OnStartRecording() { return *onStart; }
Event<>& OnStopRecording() { return *onStop; }
Event<>& OnResetRecording() { return *onReset; }

void StartRecording() { Raise(*onStart); }
void StopRecording() { Raise(*onStop); }
void ResetRecording() { Raise(*onReset); }
const std::string& LastError() { return *lastError; }

}  // namespace ReplayRecording
