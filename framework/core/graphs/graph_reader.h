/*
 * Declares the reader that turns one parsed graph node into the content of a state definition,
 * with Read as the single way in and the private methods as its steps.
 */
#pragma once

#include "engine/reflection/reader.h"

class StateDef;
class StateRef;

/// Fills a state definition from the short form that docs/graphs.md describes.
class GraphReader {
public:
    GraphReader(Engine::Reader& reader, StateDef& definition) : m_reader(reader), m_definition(definition) {}

    void Read(const Engine::Node& graph);

private:
    const Engine::Type* ReadClass(const Engine::Node& name);
    void ReadPoints(const Engine::Node& graph);
    void ReadPointNames(const Engine::Node* list, std::vector<std::string>& names);
    void ReadState(const Engine::Node& state);
    StateDef* ReadDefinition(const Engine::Node& state);
    StateDef* ReadNamedDefinition(const Engine::Node& name);
    void ReadData(const Engine::Node& data, StateRef& child);

    // Both are borrowed, so they must outlive this object.
    Engine::Reader& m_reader;
    StateDef& m_definition;
};
