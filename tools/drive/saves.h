#pragma once

#include <filesystem>

namespace Drive {

/// Writes a fixture of saves into the datasets of the game that has just been set up, before its first frame. The
/// fixture is YAML: each dataset by name, and under it each record by key. A plain value is stored as it stands, as the
/// game's older records are; a map or a list is stored as the coded object that the game writes today.
///
///     game: {p_curr: 500, s_curr: 2000}
///     ships: {equipped_ship: 0}
void WriteSaves(const std::filesystem::path& fixture);

}  // namespace Drive
