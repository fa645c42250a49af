#pragma once

#include <filesystem>

#include "engine/assets/content_folders.h"

/// Runs the content check that skerrow-check runs before the game opens its window, so that content it would refuse
/// stops the game with the check's reasons rather than leaving the player before a blank screen. The reasons go to the
/// terminal and into a message box. Content that passed before, unchanged and with the same program, is not checked
/// again: a note of it is kept in `noteFolder`. True when the game must not start.
bool RefuseBrokenContent(const Engine::ContentFolders& folders, const std::filesystem::path& noteFolder, bool showBox);
