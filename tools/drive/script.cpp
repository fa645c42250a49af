#include "tools/drive/script.h"

#include <iostream>
#include <iterator>

#include "engine/base/files.h"
#include "engine/device/screen.h"

namespace Drive {
namespace {

constexpr int MaxIncludeDepth = 16;

std::string TextOf(const std::filesystem::path& file) {
    if (file == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    if (auto text = ReadFile(file)) return *text;
    throw Failure("cannot read {0}", file.string());
}

void Append(Script& script, const std::filesystem::path& file, int depth) {
    if (depth > MaxIncludeDepth) throw Failure("{0} includes itself", file.string());
    int number = 0;
    for (const std::string& text : Split(TextOf(file), "\n")) {
        const SourceLocation where(file.string(), ++number);
        std::filesystem::path included;
        try {
            Words words(text);
            if (words.Take("options")) {
                if (depth > 0 || !script.lines.empty()) throw Failure("options come before the script's first step");
                while (!words.AtEnd()) script.options.push_back(words.Word("an option"));
            } else if (words.Take("include")) {
                included = file.parent_path() / words.Word("a file");
                words.ExpectEnd();
            } else if (!words.AtEnd()) {
                script.lines.push_back({where, std::string(Trim(text))});
            }
        } catch (const Failure& failure) {
            throw Failure("{0}: {1}", where, failure.what());
        }
        if (!included.empty()) Append(script, included, depth + 1);
    }
}

}  // namespace

Words::Words(std::string_view line) {
    for (line = Trim(line); !line.empty() && line.front() != '#'; line = Trim(line)) {
        const bool quoted = line.front() == '"';
        if (quoted) line.remove_prefix(1);
        const std::size_t end = line.find_first_of(quoted ? "\"" : " \t");
        if (quoted && end == line.npos) throw Failure("a quotation mark is not closed");
        m_words.push_back({std::string(line.substr(0, end)), quoted});
        line.remove_prefix(end == line.npos ? line.size() : end + 1);
    }
}

bool Words::Take(std::string_view keyword) {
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
    if (!number || !std::isfinite(*number)) throw Failure("expected {0}, found \"{1}\"", meaning, word);
    return *number;
}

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
