/*
 * Keeps the tables of steps, conditions and report sections, which objects at namespace scope fill
 * as they are constructed. A line is split into words, its keyword picks a function through
 * TakeEntry, and that function takes the arguments from the same words.
 */
#include "tools/drive/steps.h"

#include <map>
#include <ostream>

namespace Drive {
namespace {

// A static inside a function is built on first use, so registration works in whatever order the
// files are initialised.
auto& Steps() {
    static std::map<std::string, void (*)(Driver&, Words&)> steps;
    return steps;
}

auto& Conditions() {
    static std::map<std::string, Question (*)(Words&)> conditions;
    return conditions;
}

auto& Sections() {
    static std::map<std::pair<int, std::string>, std::vector<std::string> (*)()> sections;
    return sections;
}

template <class Table>
auto TakeEntry(const Table& table, Words& words, std::string_view kind) {
    std::vector<std::string> keywords;
    for (const auto& [keyword, entry] : table) {
        if (words.Take(keyword)) return entry;
        keywords.push_back(keyword);
    }
    // The words are untouched here, so the fallback still finds the unmatched word as its first
    // argument.
    if (const auto* fallback = FindValue(table, "")) return *fallback;
    throw Failure("\"{0}\" is not {1}; there are {2}", words.Word(kind), kind, Join(keywords, ", "));
}

}  // namespace

Step::Step(std::string keyword, void (*run)(Driver&, Words&)) { Steps().emplace(std::move(keyword), run); }

void Step::Run(Driver& driver, std::string_view line) {
    Words words(line);
    TakeEntry(Steps(), words, "a step")(driver, words);
    // Leftover words fail only after the step has run.
    words.ExpectEnd();
}

void Step::CheckKeyword(std::string_view line) {
    Words words(line);
    TakeEntry(Steps(), words, "a step");
}

Condition::Condition(std::string keyword, Question (*read)(Words&)) { Conditions().emplace(std::move(keyword), read); }

Question Condition::Read(Words& words) {
    const bool negated = words.Take("no");
    Question question = TakeEntry(Conditions(), words, "a condition")(words);
    // Only the answer is turned round; found still tells what there is.
    if (negated) question.holds = std::not_fn(std::move(question.holds));
    return question;
}

ShowSection::ShowSection(int order, std::string title, std::vector<std::string> (*lines)()) {
    // Sections sort by order, then by title, so two may share an order.
    Sections().emplace(std::pair(order, std::move(title)), lines);
}

void ShowSection::PrintAll(std::ostream& out) {
    for (const auto& [place, lines] : Sections()) {
        out << place.second << ":\n";
        for (const std::string& line : lines()) out << "  " << line << '\n';
    }
}

}  // namespace Drive
