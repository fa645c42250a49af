#pragma once

#include "framework/ui/binding/data_store.h"
#include "game/items/item_types.h"

/// The player's state that the screens show while the game runs.
class UIGlobalDataStore final : public Kestrune::DataStoreObject {
public:
    /// The player's tier: hulls of a higher tier stay locked.
    NOTIFYING(ItemTier, Tier, m_tier, ItemTier::Any);

private:
    REFLECTED(UIGlobalDataStore);
};
