#pragma once

#include <memory>

#include "framework/core/mono_singleton.h"

class ShipLoadout;

/// The player's fleet of loadouts.
class ShipManager final : public MonoSingleton<ShipManager> {
public:
    /// The ship the player has selected in the front end; none before the fleet is loaded.
    const std::shared_ptr<ShipLoadout>& CurrentLoadout() const { return m_currentLoadout; }
    void SetCurrentLoadout(std::shared_ptr<ShipLoadout> loadout) { m_currentLoadout = std::move(loadout); }

private:
    REFLECTED(ShipManager);

    std::shared_ptr<ShipLoadout> m_currentLoadout;
};
