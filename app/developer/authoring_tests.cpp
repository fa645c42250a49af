/*
 * Describes these types to reflection: each entry names the direct base and lists only fields its
 * own class declares, so an inherited field appears under the base alone.
 */
#include "app/developer/authoring_tests.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store.h"

REFLECT(BaseClass, Object) { FIELD(m_baseClassData); }
REFLECT(DerivedClass, BaseClass) { FIELD(m_derivedClassData); }
REFLECT(BaseAsset, Asset) { FIELD(m_baseAssetData); }
REFLECT(DerivedAsset, BaseAsset) { FIELD(m_derivedAssetData); }

REFLECT(TestComponent, Component) {
    FIELD(m_data);
    FIELD(m_assets);
}

REFLECT(TestUIBinding, Component) { FIELD(m_data); }
REFLECT(TestGame, StateBehaviour) {}
REFLECT(ShowCollisionVolumes, Component) { FIELD(m_triggers); }
