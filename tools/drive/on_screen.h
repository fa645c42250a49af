#pragma once

#include "engine/core.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text.h"

// What a player can see of the UI. The lists are in drawing order.

namespace Drive {

/// Those whose middle is in the window, neither clipped nor faded away.
std::vector<Graphic*> GraphicsOnScreen();
std::vector<Text*> TextsOnScreen();
std::vector<Selectable*> ControlsOnScreen();

/// Without tags, and on one line.
std::string Wording(const Text& text);
/// The wording of the control's own texts.
std::vector<std::string> Captions(const Selectable& control);
/// The part of a wording that no player should read: a text id that was shown as it stands ("id_empty",
/// "id_title;Journey"), the mark of a text missing from its sheet ("##id_title##") or of one without an id. None for
/// a wording that reads as text.
std::optional<std::string> UntranslatedMark(std::string_view wording);
/// In window pixels.
Vector2 CenterOf(const Selectable& control);
/// Whether a press at its centre would work it.
bool CanPress(const Selectable& control);

}  // namespace Drive
