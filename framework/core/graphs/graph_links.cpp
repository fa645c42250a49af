/*
 * Turns link lines such as "ask.yes -> pay" into the StateLinks of a graph, in two phases. Read
 * checks the form of each line and the state names, and keeps the pairs of ends in m_written.
 * AddTo later works out the points that short forms stand for, appends the links to the child
 * states or to the graph's entry links, and empties m_written. Ends linked to "none" make no link
 * and are kept in m_unlinked instead.
 */
#include "framework/core/graphs/graph_links.h"

#include "engine/reflection/reader.h"
#include "framework/core/states/state_def.h"

namespace {

constexpr std::string_view Out = "out";
constexpr std::string_view Nowhere = "none";
constexpr std::string_view Every = "*";
constexpr std::string_view Arrow = "->";
const std::string DefaultExit = "exit";

// The pieces keep their blanks, which ReadEnds trims. A text without an arrow gives one piece,
// which ReadLine refuses.
std::vector<std::string_view> SplitAtArrows(std::string_view text) {
    std::vector<std::string_view> steps;
    for (auto at = text.find(Arrow); at != text.npos; at = text.find(Arrow)) {
        steps.push_back(text.substr(0, at));
        text.remove_prefix(at + Arrow.size());
    }
    steps.push_back(text);
    return steps;
}

std::string First(const std::vector<std::string>& names) { return names.empty() ? "" : names.front(); }

}  // namespace

bool GraphLinks::IsName(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool GraphLinks::IsReserved(std::string_view name) { return name == In || name == Out || name == Nowhere; }

void GraphLinks::Read(Reader& reader, const Node& lines, const StateDef& graph) {
    if (!lines.IsList()) return reader.Expected(lines, "a list of links");
    m_written.clear();
    for (const Node& line : lines.items) ReadLine(reader, line, graph);
}

void GraphLinks::ReadLine(Reader& reader, const Node& line, const StateDef& graph) {
    const std::vector<std::string_view> steps = SplitAtArrows(line.text);
    if (!line.IsScalar() || steps.size() < 2) return reader.Expected(line, "a link such as \"ask.yes -> pay\"");

    auto sources = ReadEnds(reader, line, steps.front(), true, graph);
    for (std::size_t step = 1; sources && step < steps.size(); ++step) {
        const auto targets = ReadEnds(reader, line, steps[step], false, graph);
        if (!targets) return;
        for (const End& from : *sources) {
            // "in" may be a source, but "out" and "none" may not. In "a -> out -> b" the first
            // link is already kept when the second is refused.
            if (from.state != In && IsReserved(from.state)) {
                return reader.Problem(line, "nothing can follow \"{0}\"", from.state);
            }
            for (const End& to : *targets) m_written.push_back({from, to, line.where});
        }
        // Only the last target carries the chain on, from its usual exit: "a -> b + c -> d" links
        // a to b, a to c, and c to d.
        sources = std::vector<End>{{targets->back().state, ""}};
    }
}

std::optional<std::vector<GraphLinks::End>> GraphLinks::ReadEnds(Reader& reader, const Node& line,
                                                                 std::string_view text, bool asSources,
                                                                 const StateDef& graph) {
    std::vector<End> ends;
    for (const std::string& piece : Split(text, asSources ? "," : "+")) {
        const std::string_view written = Trim(piece);
        const auto dot = written.find('.');
        End end{std::string(written.substr(0, dot)), std::string(dot == written.npos ? "" : written.substr(dot + 1))};
        // A piece that begins with the dot borrows the state of the piece before it, so "ask.yes,
        // .no" means ask.yes and ask.no.
        if (dot == 0 && !ends.empty()) end.state = ends.back().state;

        if (!IsName(end.state) || (dot != written.npos && end.point != Every && !IsName(end.point))) {
            reader.Problem(line, "expected \"state\" or \"state.point\", found \"{0}\"", written);
            return std::nullopt;
        }
        // As a target "in" is refused, while "out" and "none" pass. As a source all three pass
        // here, and ReadLine does the rest. Any other name must be a state of the graph, so a
        // missing child in AddTo means "in".
        if (IsReserved(end.state) ? !asSources && end.state == In : !graph.GetStateReference(end.state)) {
            reader.Problem(line, "this graph has no state \"{0}\"", end.state);
            return std::nullopt;
        }
        ends.push_back(std::move(end));
    }
    return ends;
}

void GraphLinks::AddTo(StateDef& graph) {
    // Counts up over the whole graph, so links keep the order in which they were written. A "none"
    // line uses no number.
    int priority = 0;
    for (const auto& [from, to, where] : m_written) {
        StateRef* child = graph.GetStateReference(from.state);
        for (const std::string& point : SourcePoints(from, graph)) {
            if (to.state == Nowhere) {
                m_unlinked.push_back({from.state, point, where});
                continue;
            }
            (child ? child->Links() : graph.EntryLinks)
                .push_back({.From = point,
                            .StateID = to.state == Out ? "" : to.state,
                            .Dest = TargetPoint(to, point, graph),
                            .Priority = priority++,
                            .Source = where});
        }
    }
    // SourcePoints looks through the whole list for each link, so it can be emptied only after the
    // loop.
    m_written.clear();
}

std::vector<std::string> GraphLinks::SourcePoints(const End& from, const StateDef& graph) const {
    const StateRef* child = graph.GetStateReference(from.state);
    std::vector<std::string> points = child ? child->GetExitNames() : graph.PointNames(StatePointType::Entry);
    const std::string usual = child ? DefaultExit : First(points);
    const auto named = [&](const End& end) { return end.point.empty() ? usual : end.point; };
    if (from.point != Every) return {named(from)};

    // "*" means the points that no other link from this state names. With exits yes, no and exit,
    // and the lines "ask.yes -> pay" and "ask -> log", "ask.*" gives only no, because a bare "ask"
    // counts as its usual exit.
    std::erase_if(points, [&](const std::string& point) {
        return std::ranges::any_of(m_written, [&](const Written& other) {
            return other.from.state == from.state && EqualsIgnoreCase(named(other.from), point);
        });
    });
    return points;
}

// "*" carries the source point's name over to the target. With no point written, a child is
// entered at its first entry and the graph is left by "exit".
std::string GraphLinks::TargetPoint(const End& to, const std::string& sourcePoint, const StateDef& graph) {
    if (to.point == Every) return sourcePoint;
    if (!to.point.empty()) return to.point;
    const StateRef* child = graph.GetStateReference(to.state);
    return child ? First(child->GetEntryNames()) : DefaultExit;
}
