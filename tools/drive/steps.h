#pragma once

#include <iosfwd>

#include "tools/drive/driver.h"

// The words that scripts can use. Each is declared at namespace scope, in the file of its family:
//
//     const Step restart("restart", [](Driver& driver, Words&) { driver.Launch(); });

namespace Drive {

/// What a line that begins with the keyword does. It takes its arguments from the words, and must take them all.
class Step {
public:
    Step(std::string keyword, void (*run)(Driver&, Words&));

    static void Run(Driver& driver, std::string_view line);
    /// Whether the line begins with a step's keyword, without running it or reading its arguments.
    static void CheckKeyword(std::string_view line);
};

/// Something about the game that holds or does not, asked once in a frame.
struct Question {
    std::function<bool()> holds;
    std::function<std::string()> found;  ///< Optional: what there is instead, for the message of a failure.
};

/// A form that follows `wait` and `expect`, with or without `no`. The one with an empty keyword gets what no other
/// does.
class Condition {
public:
    Condition(std::string keyword, Question (*read)(Words&));

    static Question Read(Words& words);
};

/// A part of what `show` and a failure print. The lower `order` comes first.
class ShowSection {
public:
    ShowSection(int order, std::string title, std::vector<std::string> (*lines)());

    static void PrintAll(std::ostream& out);
};

}  // namespace Drive
