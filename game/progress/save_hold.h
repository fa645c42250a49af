#pragma once

/// Holds the saves until the quests and every save owner have answered a change of the player's state, so that a
/// purchase or a battle's payment reaches the disk in one write with the journey step that it completes, and a game
/// killed in between starts again from before it. A call while a hold lasts lengthens it. After a second, and when the
/// game ends, the saves are written whatever may still follow.
void HoldSavesUntilAnswered();
