#pragma once

#include <exception>

namespace Engine {

class SceneElement;

void LogFailure(const SceneElement* culprit, const std::exception& failure);

/// Runs a callback into game code. If it throws, the error is logged with the culprit's path and the caller goes on.
/// Every system that calls components from the frame loop does so through this.
template <class Callback>
void Guarded(const SceneElement* culprit, Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        LogFailure(culprit, failure);
    }
}

}  // namespace Engine
