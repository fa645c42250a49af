/*
 * Registers the two view-model bases with reflection, each under its parent class.
 */
#include "framework/ui/binding/data_store.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(DataStore, Object) {}
REFLECT(DataStoreObject, Asset) {}

}  // namespace Kestrune
