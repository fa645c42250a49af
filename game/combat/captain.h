#pragma once

#include <optional>

#include "engine/core.h"

class Faction;
class LevelQuest;
class Ship;
class ShipItem;

/// One enemy captain: a name, a faction, and the ship the captain sails, drawn once from the faction with a fixed
/// seed so that the captain always brings the same ship, and scaled to the level being played.
class Captain final : public Asset {
public:
    std::string nameId;  ///< Also the name of the built ship's object.
    std::string captionId;
    std::string descriptionId;
    Ref<Faction> faction;
    Ref<ShipItem> ship;  ///< Authored, or drawn from the faction on the first build and kept for the run.
    int seed = 0;
    bool shipLocked = false;
    bool ratingsLocked = false;  ///< The ship keeps its own stats whatever the level.

    /// Builds the captain's ship for the level, or with the ship's own stats without one.
    Ship* BuildShip(const LevelQuest* level);
    /// Builds the captain's ship, its fighting stats set for a level of that rating unless none is given or the
    /// ratings are locked. None when there is no ship to build.
    Ship* BuildShip(std::optional<float> levelRating);

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(Captain);
};
