#pragma once

#include <string>
#include <vector>

#include "engine/reflection/value.h"

namespace Engine {

class Reader;

/// Calls that content lists and code sets off, each to a `METHOD` of a component or of a scene object:
///
///     OnOpened:
///       - {target: ./gate, call: SetActive, with: false}
///       - {target: $bell, call: Ring}
class EventList {
public:
    /// Makes the calls in order, skipping those whose target is gone. A call without `with` is given `argument`.
    void Invoke(const Value& argument = {}) const;
    bool Empty() const { return m_calls.empty(); }

    void Add(Object& target, std::string method, Value argument = {});

private:
    REFLECTED_RECORD(EventList);

    struct Call {
        Ref<Object> target;
        std::string method;
        Value argument;

        REFLECTED_RECORD(Call);
        void Read(Reader& reader, const Node& node);
    };

    void Read(Reader& reader, const Node& node);

    std::vector<Call> m_calls;
};

}  // namespace Engine
