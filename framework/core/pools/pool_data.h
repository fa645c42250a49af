#pragma once

#include "engine/core.h"

/// A source that a pool manager pools from the start.
struct PoolData {
    Ref<Component> m_prefab;
    int m_numInstances = 0;

    REFLECTED_RECORD(PoolData);
};
