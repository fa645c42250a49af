#pragma once

/// Holds the saves until the quests and every save owner have answered a change of the player's state, so that a
/// purchase or a battle's payment reaches the disk in one write with the journey step that it completes, and a game
/// killed in between starts again from before it. A second after the hold began, and when the game ends, the saves are
/// written whatever may still follow, so that changes in a steady stream are still written every second.
void HoldSavesUntilAnswered();
