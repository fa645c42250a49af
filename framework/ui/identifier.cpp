/*
 * Registers the identifier's one field so that content can fill it in.
 */
#include "framework/ui/identifier.h"

#include "engine/reflection/reflect.h"

REFLECT(Identifier, Asset) { FIELD(localisation); }
