/*
 * Reads a play script into one flat list of steps, each with the place it came from, and splits
 * lines into words. Script::Read starts Append at depth 0, which loads a file, handles options and
 * include lines itself and calls itself for each included file. Steps are kept as text and split
 * again by Words when they are checked or run, so their arguments are not examined here.
 */
#include "tools/drive/script.h"

#include <fstream>
#include <iostream>

#include "engine/device/screen.h"

namespace Drive {
namespace {

constexpr int MaxIncludeDepth = 16;
/// The longest scripts are some ten kilobytes: a file far larger, such as a device or a picture, is no script.
constexpr std::size_t MaxScriptBytes = 1 << 20;
/// With what it includes, which may include the same file many times over.
constexpr std::size_t MaxScriptLines = 100'000;

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream opened;
    if (file != "-" && !std::filesystem::is_directory(file)) opened.open(file, std::ios::binary);
    std::istream& stream = file == "-" ? std::cin : opened;
    if (!stream) throw Failure("cannot read {0}", file.string());
    std::string text;
    char block[1 << 16];
    // The last block is usually short, which makes read fail, so gcount decides whether anything
    // came: 70,000 bytes arrive as 65,536 and then 4,464. The size is checked after each block,
    // which stops an endless input at the 17th.
    while (stream.read(block, sizeof block) || stream.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(stream.gcount()));
        if (text.size() > MaxScriptBytes)
            throw Failure("{0} is no script: it is larger than {1} bytes", file.string(), MaxScriptBytes);
    }
    if (stream.bad()) throw Failure("cannot read {0}", file.string());
    return text;
}

// Steps are added in reading order, an included file's in place of its include line. No record of
// files is kept, so one may be included repeatedly; a cycle is ended by the depth alone.
void Append(Script& script, const std::filesystem::path& file, int depth) {
    if (depth > MaxIncludeDepth) throw Failure("{0} includes itself", file.string());
    int number = 0;
    for (const std::string& text : Split(TextOf(file), "\n")) {
        const SourceLocation where(file.string(), ++number);
        std::filesystem::path included;
        try {
            if (text.find('\0') != text.npos) throw Failure("a script is text, and this line holds a NUL byte");
            Words words(text);
            if (words.Take("options")) {
                // Only the outermost file may give options, and only while no step has been read.
                if (depth > 0 || !script.lines.empty()) throw Failure("options come before the script's first step");
                script.optionsWhere = where;
                while (!words.AtEnd()) script.options.push_back(words.Word("an option"));
            } else if (words.Take("include")) {
                // A relative name is joined to the folder of the including file; an absolute one
                // replaces it.
                included = file.parent_path() / words.Word("a file");
                words.ExpectEnd();
            } else if (!words.AtEnd()) {
                script.lines.push_back({where, std::string(Trim(text))});
                if (script.lines.size() > MaxScriptLines)
                    throw Failure("with what it includes, the script is longer than {0} steps", MaxScriptLines);
            }
        } catch (const Failure& failure) {
            throw Failure("{0}: {1}", where, failure.what());
        }
        // This stays outside the try block, so a failure in the included file carries its own
        // place and is not prefixed again by each file that includes it.
        if (!included.empty()) Append(script, included, depth + 1);
    }
}

}  // namespace

Words::Words(std::string_view line) {
    for (line = Trim(line); !line.empty() && line.front() != '#'; line = Trim(line)) {
        const bool quoted = line.front() == '"';
        if (quoted) line.remove_prefix(1);
        // A quoted word runs to the next quotation mark and may hold blanks or "#". From tap "New
        // Game" # go come the words tap and New Game; the comment ends the loop.
        const std::size_t end = line.find_first_of(quoted ? "\"" : " \t");
        if (quoted && end == line.npos) throw Failure("a quotation mark is not closed");
        m_words.push_back({std::string(line.substr(0, end)), quoted});
        line.remove_prefix(end == line.npos ? line.size() : end + 1);
    }
}

bool Words::Take(std::string_view keyword) {
    // A quoted word never matches, so text that looks like a keyword can be given in quotes.
    // Without a match nothing is taken, and callers can try one keyword after another.
    if (AtEnd() || m_words[m_next].quoted || m_words[m_next].text != keyword) return false;
    ++m_next;
    return true;
}

bool Words::NextIsNumber() const { return !AtEnd() && ParseFloat(m_words[m_next].text); }

std::string Words::Word(std::string_view meaning) {
    if (AtEnd()) throw Failure("expected {0}", meaning);
    return m_words[m_next++].text;
}

float Words::Number(std::string_view meaning) {
    const std::string word = Word(meaning);
    const std::optional<float> number = ParseFloat(word);
    // A NaN has to be stopped here: both comparisons of the range check below would be false for
    // it.
    if (!number || !std::isfinite(*number)) throw Failure("expected {0}, found \"{1}\"", meaning, word);
    return *number;
}

float Words::Number(std::string_view meaning, float least, float most) {
    // Copied before Number takes it, for the message. If it is missing, Number throws.
    const std::string word = m_next < m_words.size() ? m_words[m_next].text : "";
    const float number = Number(meaning);
    if (number < least || number > most)
        throw Failure("expected {0} from {1} to {2}, found \"{3}\"", meaning, least, most, word);
    return number;
}

float Words::Seconds() { return Number("seconds", 0, MaxStepSeconds); }

Vector2 Words::ScreenPoint() {
    Vector2 point;
    for (const int axis : {0, 1}) {
        point[axis] = Number("a fraction of the screen");
        if (point[axis] != Clamp01(point[axis])) throw Failure("{0} is not from 0 to 1", point[axis]);
    }
    return point * Screen::Size();
}

void Words::ExpectEnd() const {
    if (!AtEnd()) throw Failure("did not expect \"{0}\"", m_words[m_next].text);
}

Script Script::Read(const std::filesystem::path& file) {
    Script script;
    Append(script, file, 0);
    return script;
}

}  // namespace Drive
