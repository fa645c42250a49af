/*
 * Makes both fields of a pool entry known to reflection.
 */
#include "framework/core/pools/pool_data.h"

#include "engine/reflection/reflect.h"

REFLECT(PoolData) {
    FIELD(m_prefab);
    FIELD(m_numInstances);
}
