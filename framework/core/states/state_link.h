#pragma once

#include "engine/core.h"

enum class StatePointType { Entry, Exit };

/// A named way into or out of a state. Its number is its place among all the points of a definition, of both types.
class StatePoint {
public:
    StatePoint(std::string name, StatePointType type) : m_name(std::move(name)), m_type(type) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    StatePointType PointType() const { return m_type; }
    void SetPointType(StatePointType type) { m_type = type; }
    bool IsEntry() const { return m_type == StatePointType::Entry; }
    bool IsExit() const { return m_type == StatePointType::Exit; }

private:
    std::string m_name;
    StatePointType m_type;
};

/// Leads from a child's exit or the graph's own entry to a child's entry or the graph's own exit.
struct StateLink {
    std::string From;
    std::string StateID;  ///< When no child has this id, the link leads out.
    std::string Dest;
    int Priority = 0;  ///< Lower is followed first.
    // Point numbers, once it is bound.
    int FromIndex = -1;
    int DestIndex = -1;
    std::vector<Vector3> LinePoints;  ///< How it is drawn.
    SourceLocation Source;

    int CompareTo(const StateLink& other) const { return (Priority > other.Priority) - (Priority < other.Priority); }
};
