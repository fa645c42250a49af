/*
 * Compares button names with the affixes stripped from both, so "button_play" equals
 * "play_button".
 */
#include "framework/ui/game_extension_methods.h"

#include "engine/core.h"

bool GameExtensionMethods::IsButton(std::string_view button, std::string_view name) {
    const auto bare = [](std::string_view text) { return ReplaceAll(ReplaceAll(text, "button_", ""), "_button", ""); };
    return button == name || bare(button) == bare(name);
}
