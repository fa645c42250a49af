#include "game/combat/destructable.h"

#include "engine/reflection/reflect.h"

REFLECT(Destructable, CachedBehaviour) {}
