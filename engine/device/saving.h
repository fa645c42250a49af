#pragma once

#include <string_view>

/// Whether what the game keeps on this device is reaching the disk. Each writer reports how its last write went; the
/// game tells the player while any of them fails, since quitting then loses what was not written.
namespace Engine::Saving {

/// `what` names the writer, such as the save or a file of the data folder.
void Report(std::string_view what, bool written);
/// True while the last write of any writer failed.
bool Failing();

}  // namespace Engine::Saving
