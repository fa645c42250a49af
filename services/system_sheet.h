#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Services {

/// A plain screen that a service lays over the game: a title, some lines and a row of buttons. While one is up it takes
/// all input, and the game has lost the focus. Sheets show one at a time, in the order they were asked for.
struct SystemSheet {
    struct Choice {
        /// The name of its button, for play tests.
        std::string name;
        std::string label;
        /// Runs once the sheet has closed.
        std::function<void()> chosen;
    };

    std::string title;
    std::vector<std::string> lines;
    /// Escape chooses the last.
    std::vector<Choice> choices;

    /// With a duration, in real seconds, it counts down, and then closes and runs `expired`.
    float duration = 0;
    std::function<void()> expired;
};

using SheetId = int;

SheetId ShowSheet(SystemSheet sheet);
/// Closes it, or takes it out of the queue, running none of its functions. Harmless when it has closed.
void DismissSheet(SheetId id);

}  // namespace Services
