#pragma once

#include "engine/render/material.h"
#include "framework/core/states/state_behaviour.h"

class PatternItem;
class ShipProperties;
class SwatchItem;

/// One ship in a level or in the harbour, the player's or the computer's.
class Ship : public StateBehaviour {
public:
    const std::shared_ptr<ShipProperties>& Properties() const { return m_shipProperties; }
    /// Also hands the stats to the ship's property value manager, when it has one.
    void SetProperties(std::shared_ptr<ShipProperties> properties);

    /// Paints a hull material: the paint's colours and trims, and the pattern's texture with its colours or, for a
    /// pattern that takes the paint's, the paint's pattern colours. Without a pattern the texture is cleared.
    static void UpdateMaterial(Material& material, const SwatchItem* paint, const PatternItem* pattern);

private:
    REFLECTED(Ship);

    std::shared_ptr<ShipProperties> m_shipProperties;
};
