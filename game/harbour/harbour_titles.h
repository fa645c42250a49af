#pragma once

#include <string>

/// The navigation bar's two titles, which the harbour's menus set as the player moves between them.
namespace HarbourTitles {

/// Does nothing while the game-wide data store is missing.
void Set(std::string titleA, std::string titleB);

}  // namespace HarbourTitles
