#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/reflection/value.h"

class LevelQuest;
class ShipLoadout;

/// The fields that the full mission start and completion records share, as alternating keys and values: the level,
/// its kind and place, the ship and the tier of each of its items, the sails and the rewards on offer. None when the
/// loadout lacks a hull or one of its kinds of equipment, for then neither record is sent.
std::optional<std::vector<Engine::Value>> MissionRecord(const LevelQuest& level, std::string_view missionType,
                                                        const ShipLoadout* loadout, int sails);
