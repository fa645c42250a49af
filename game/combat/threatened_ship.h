#pragma once

/// What the battle music follows of the player ship.
class IThreatenedShip {
public:
    virtual ~IThreatenedShip() = default;
    /// Health points left.
    virtual float Health() const = 0;
    /// The share of its health lost, 0 to 1.
    virtual float NormalisedDamage() const = 0;
};
