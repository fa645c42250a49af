#pragma once

#include "engine/core.h"

/// The tier of an item or ship; `Any` matches every tier.
enum class ItemTier { Any, Tier1, Tier2, Tier3, Tier4, Tier5, Tier6, Tier7 };
REFLECT_ENUM(ItemTier, Any, Tier1, Tier2, Tier3, Tier4, Tier5, Tier6, Tier7);

/// The currencies an item accepts: gems are primary, gold secondary.
enum class PremiumType { None, Primary, Secondary, Both };
REFLECT_ENUM(PremiumType, None, Primary, Secondary, Both);

/// A hull class; `Any` matches every class.
enum class ShipClass { Hawk, Swift, Condor, Any };
REFLECT_ENUM(ShipClass, Hawk, Swift, Condor, Any);

/// A price or reward: gems and gold. {-1, -1} means that no price curve of that name exists.
struct CurrencyPair {
    int primary = 0;
    int secondary = 0;

    bool operator==(const CurrencyPair&) const = default;
    bool Missing() const { return primary == -1 && secondary == -1; }
};

/// Made for one hull class.
class IShipClassProvider {
public:
    virtual ~IShipClassProvider() = default;
    virtual ::ShipClass ShipClass() const = 0;
};
