/*
 * Lists the fields of a key and text pair for reflection.
 */
#include "framework/core/value_pair.h"

#include "engine/reflection/reflect.h"

REFLECT(ValuePair) {
    FIELD(Key);
    FIELD(Value);
}
