/*
 * Registers the store's tier with reflection, as a field and as a property.
 */
#include "game/progress/ui_global_data_store.h"

#include "engine/reflection/reflect.h"

REFLECT(UIGlobalDataStore, Kestrune::DataStoreObject) {
    FIELD(m_tier);
    PROPERTY(Tier);
}
