/*
 * Registers the marker components with reflection; none of them lists a field.
 */
#include "framework/core/tools/markers.h"

#include "engine/reflection/reflect.h"

REFLECT(TestAgent, Component) {}

REFLECT(ScreenShotScript, Component) {}

REFLECT(EngineAnalyticsIntegration, MonoSingleton<EngineAnalyticsIntegration>) {}
