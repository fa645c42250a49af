#pragma once

#include <map>

#include "framework/core/mono_singleton.h"

/// A named state that scripted objects can be in. Each is one asset, "States/name", and they are compared by identity.
class InteractionState final : public Asset {
public:
    /// That of its gizmo.
    Color tint = Color::White;
    /// Whether an authoring tool shows it expanded.
    bool Foldout = false;

    /// Short for asking the manager.
    static InteractionState* Named(std::string_view name);
    std::string ToString() const { return Format("{0} (InteractionState)", Name()); }

private:
    REFLECTED(InteractionState);
};

/// Hands out the states by name.
class InteractionStateManager final : public MonoSingleton<InteractionStateManager> {
public:
    /// In any case. None when there is no such state.
    InteractionState* operator[](std::string_view name);

private:
    REFLECTED(InteractionStateManager);
    void AwakeSingleton() override;

    std::map<std::string, Ref<InteractionState>> m_states;
};
