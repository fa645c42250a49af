#pragma once

#include "framework/core/mono_singleton.h"

// Components that a scene may carry for outside tools to find. They do nothing themselves.

/// Marks the object that a test tool drives.
class TestAgent final : public Component {
    REFLECTED(TestAgent);
};

/// Marks the object from which a tool takes pictures.
class ScreenShotScript final : public Component {
    REFLECTED(ScreenShotScript);
};

/// Marks where the engine's own analytics would attach.
class EngineAnalyticsIntegration final : public MonoSingleton<EngineAnalyticsIntegration> {
    REFLECTED(EngineAnalyticsIntegration);
};
