/*
 * Turns a captain's data into a ship: it picks the ship item, adjusts the item's stats to the
 * level's rating, and has a `ShipLoadout` build the object, which is then named and tied to the
 * captain. Each step needs the one before it, and the build returns null if no ship results.
 */
#include "game/combat/captain.h"

#include <algorithm>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship.h"
#include "game/items/economy_data.h"
#include "game/items/faction.h"
#include "game/items/property_names.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"

REFLECT(Captain, Asset) {
    FIELD(nameId).Is(Kestrune::TextId("pirates"));
    FIELD(captionId).Is(Kestrune::TextId("pirates"));
    FIELD(descriptionId).Is(Kestrune::TextId("pirates"));
    FIELD(faction);
    FIELD(ship);
    FIELD(seed);
    FIELD(shipLocked);
    FIELD(ratingsLocked);
}

namespace {
/// A fight with a captain is rated as one of this many seconds.
constexpr float FightDuration = 25;
}  // namespace

Ship* Captain::BuildShip(const LevelQuest* level) {
    return BuildShip(level ? std::optional<float>(level->GetRating()) : std::nullopt);
}

Ship* Captain::BuildShip(std::optional<float> levelRating) {
    // Seeding just before the draw makes the same seed give the same ship. An authored ship, or
    // one drawn earlier, skips both.
    if (!ship && faction) {
        Random().Seed(static_cast<std::uint64_t>(seed));
        ship = faction->CreateShip();
    }
    if (!ship) {
        Log::Error("{0}: a captain needs a ship or a faction with ship classes", Name());
        return nullptr;
    }
    if (levelRating && !ratingsLocked) {
        if (!ship->Properties()) ship->SetProperties(std::make_shared<ShipProperties>());
        ShipProperties& stats = *ship->Properties();
        const float rating = *levelRating;
        const float maxRating = EconomyData::MaxRating();
        // A rating of 50 out of 200 gives 0.25, and so 225 in the cannon data below. Ratings above
        // the maximum stop at 1, or 300, and a maximum of zero gives 0 instead of a division by
        // zero.
        const float fraction = maxRating > 0 ? std::clamp(rating / maxRating, 0.0f, 1.0f) : 0;
        PropertyUtils::Calculate(stats, rating, FightDuration, Random().Range(0.6f, 1.5f));
        PropertyUtils::SetCannonData(stats, static_cast<int>(ship->Tier()) + 2, 100, 200 + 100 * fraction, 25);
    }
    ShipLoadout loadout(*ship);
    Ship* built = loadout.BuildShip(false);
    if (!built) return nullptr;
    built->GetGameObject().SetName(nameId);
    built->SetShipCaptain(this);
    return built;
}

void Captain::Check(ContentCheck& check) const {
    // Either one is enough. A faction that yields no ship still passes here and shows up as the
    // error in `BuildShip`.
    if (!faction && !ship) check.Problem("a captain needs a faction to draw a ship from, or a ship");
}
