#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// The started, enabled components that want each kind of update, in the order they get it.
class UpdateLists {
public:
    using Phase = Component::Phase;

    static void Add(Component& component);
    static void Remove(Component& component);
    /// Takes the component off one list for good.
    static void Retire(Component& component, Phase phase);

    /// A component that joins the list during the run waits for the next one.
    static void Run(Phase phase);

private:
    static void Remove(Component& component, std::size_t phase);
};

}  // namespace Engine
