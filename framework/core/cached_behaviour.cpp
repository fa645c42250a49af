#include "framework/core/cached_behaviour.h"

#include "engine/reflection/reflect.h"

REFLECT(CachedBehaviour, Component) {}
