#include "game/harbour/helper_states.h"

#include "engine/reflection/reflect.h"

REFLECT(HelperStates, StateBehaviour) {}
