#pragma once

#include <string>

/// The navigation bar's two titles, which the harbour's menus set as the player moves between them.
namespace HarbourTitles {

/// Sets both lines on the navigation bar, as they stand, so that a flow which pushes titles over them and pops them
/// again brings these back. Without a bar the lines go straight to the game-wide data store, and without that too
/// nothing happens.
void Set(std::string titleA, std::string titleB);

}  // namespace HarbourTitles
