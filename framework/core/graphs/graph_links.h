#pragma once

#include "engine/core.h"

class StateDef;
class StateRef;

/// The links of a graph as content writes them. They become `StateLink`s only once everything is loaded, because a
/// short form such as "every exit" depends on the points of other graphs.
class GraphLinks {
public:
    /// An exit that is meant to end its state and start nothing, or (with the state "in") such an entry.
    struct Unlinked {
        std::string state;
        std::string point;
        SourceLocation where;
    };

    static constexpr std::string_view In = "in";

    static bool IsName(std::string_view text);
    static bool IsReserved(std::string_view name);

    /// The graph's states must have been read.
    void Read(Reader& reader, const Node& lines, const StateDef& graph);
    void AddTo(StateDef& graph);

    const std::vector<Unlinked>& MarkedUnlinked() const { return m_unlinked; }

private:
    /// "state", "state.point" or "state.*"
    struct End {
        std::string state;
        std::string point;
    };
    struct Written {
        End from;
        End to;
        SourceLocation where;
    };

    void ReadLine(Reader& reader, const Node& line, const StateDef& graph);
    static std::optional<std::vector<End>> ReadEnds(Reader& reader, const Node& line, std::string_view text,
                                                    bool asSources, const StateDef& graph);
    std::vector<std::string> SourcePoints(const End& from, const StateDef& graph) const;
    static std::string TargetPoint(const End& to, const std::string& sourcePoint, const StateDef& graph);

    std::vector<Written> m_written;
    std::vector<Unlinked> m_unlinked;
};
