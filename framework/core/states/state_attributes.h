#pragma once

#include "engine/core.h"

// Lines for the description of a state class. A derived class inherits them.

/// The entry points, the main one first. The default is "enter".
#define ENTRIES(...) ATTRIBUTE(::StateEntries{{__VA_ARGS__}})
/// Every exit it can request, in the order that `RequestExit` by number counts. The default is "exit".
#define EXITS(...) ATTRIBUTE(::StateExits{{__VA_ARGS__}})
/// The keys that every node of it must have in its `data`.
#define DATA_KEYS(...) ATTRIBUTE(::StateDataKeys{{__VA_ARGS__}})
/// The class of object that every node of it must be given as its `object`, such as the dialog that it shows.
#define DATA_OBJECT(Class) ATTRIBUTE(::StateDataObject{&TypeOf<Class>()})
/// It can request an exit inside `Enter`, so it may have no children, and a loop needs another state that waits.
#define LEAVES_AT_ONCE() ATTRIBUTE(::StateLeavesAtOnce{})

struct StateEntries {
    std::vector<std::string> names;
};
struct StateExits {
    std::vector<std::string> names;
};
struct StateDataKeys {
    std::vector<std::string> names;
};
struct StateDataObject {
    const Type* type;
};
struct StateLeavesAtOnce {};

/// An identity for a state class that survives renaming it, for authoring tools.
struct StateAttribute {
    std::string UniqueId;
};

namespace StateExtensionMethods {

inline const StateAttribute* GetStateAttributes(const Type& type) { return type.Attribute<StateAttribute>(); }

/// For a class without a `StateAttribute`, another random id at every call.
inline std::string GetUniqueId(const Type& type) {
    const StateAttribute* attribute = GetStateAttributes(type);
    return attribute ? attribute->UniqueId : NewGuid();
}

}  // namespace StateExtensionMethods
