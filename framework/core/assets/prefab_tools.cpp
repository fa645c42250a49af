/*
 * Lists the fields that reflection sees in the template link and the swap pairs.
 */
#include "framework/core/assets/prefab_tools.h"

#include "engine/reflection/reflect.h"

REFLECT(PrefabLink, Component) { FIELD(SourceGUID); }

REFLECT(PrefabSwapData::SwapData) {
    FIELD(m_defaultPrefab);
    FIELD(m_swapPrefab);
}

REFLECT(PrefabSwapData, Asset) { FIELD(Data); }
