/*
 * Reflects the two store references that the static getters hand out.
 */
#include "game/progress/data_access.h"

#include "engine/reflection/reflect.h"

REFLECT(DataAccess, MonoSingleton<DataAccess>) {
    FIELD(m_globalData);
    FIELD(m_optionsDataStore);
}
