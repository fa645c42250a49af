#pragma once

#include "framework/core/mono_singleton.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_options_data_store.h"

/// Hands out the shared data stores, the same assets that managers and screens use.
class DataAccess final : public MonoSingleton<DataAccess> {
public:
    /// The global store of the instance; none when its template names none.
    static UIGlobalDataStore* GlobalData() { return Instance().m_globalData; }
    /// The player's settings; none when the template names none.
    static UIOptionsDataStore* OptionsData() { return Instance().m_optionsDataStore; }

private:
    REFLECTED(DataAccess);

    Ref<UIGlobalDataStore> m_globalData;
    Ref<UIOptionsDataStore> m_optionsDataStore;
};
