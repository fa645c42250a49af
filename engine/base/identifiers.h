#pragma once

#include <cstdint>

namespace Engine {

/// Seeds `NewGuid`, which the world does with its own seed: two runs of one seed then save the same identities. The
/// identifiers made so far are counted for the whole process, so that a world begun again with the same seed still
/// makes new ones. `NewGuid` never draws from `Random()`, so making one changes no rule's draws.
void SeedIdentifiers(std::uint64_t seed);

}  // namespace Engine
