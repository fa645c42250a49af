#include "game/campaign/journey_manager.h"

#include "engine/reflection/reflect.h"

REFLECT(JourneyManager, MonoSingleton<JourneyManager>) { PROPERTY(CurrentLocation); }
