#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core.h"

namespace Drive {

/// Ends the run. Its message says what was wanted and what was found.
class Failure : public std::runtime_error {
public:
    template <class... Arguments>
    explicit Failure(std::string_view format, const Arguments&... arguments)
        : std::runtime_error(Format(format, arguments...)) {}
};

/// A step that ran or waited for longer would look like a hang, and such a number is more likely a slip.
constexpr float MaxStepSeconds = 60 * 60;

/// The words of a line, which a step takes one by one. Asking for one that is missing or malformed is a `Failure`.
class Words {
public:
    /// Blanks part words except within double quotes, and "#" in place of a word begins a comment.
    explicit Words(std::string_view line);

    bool AtEnd() const { return m_next == m_words.size(); }
    /// Takes the next word if it is this one, without quotes.
    bool Take(std::string_view keyword);
    bool NextIsNumber() const;
    std::string Word(std::string_view meaning);
    float Number(std::string_view meaning);
    /// A number from `least` to `most`.
    float Number(std::string_view meaning, float least, float most);
    /// How long a step takes, or waits at most: from none to `MaxStepSeconds`.
    float Seconds();
    /// Two fractions of the screen, from its bottom left, as window pixels.
    Vector2 ScreenPoint();
    void ExpectEnd() const;

private:
    struct Token {
        std::string text;
        bool quoted;
    };

    std::vector<Token> m_words;
    std::size_t m_next = 0;
};

struct ScriptLine {
    SourceLocation where;
    std::string text;
};

/// A play script, with the files that it includes spliced in.
struct Script {
    /// "-" is standard input. An included file is found from the one that names it.
    static Script Read(const std::filesystem::path& file);

    std::vector<std::string> options;
    SourceLocation optionsWhere;  ///< The line of the options, if there are any.
    std::vector<ScriptLine> lines;
};

}  // namespace Drive
