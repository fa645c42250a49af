#pragma once

#include "engine/core.h"

// Data for tools that work on templates. The running game does nothing with it.

/// Records which template an object was made from.
class PrefabLink final : public Component {
public:
    std::string SourceGUID;

private:
    REFLECTED(PrefabLink);
};

/// Pairs of templates, for a tool that replaces one by the other.
class PrefabSwapData final : public Asset {
public:
    struct SwapData {
        Ref<GameObject> m_defaultPrefab;
        Ref<GameObject> m_swapPrefab;

        REFLECTED_RECORD(SwapData);
    };

    /// The old object and the new.
    Event<GameObject&, GameObject&> OnPrefabSwap;
    std::vector<SwapData> Data;

    // A running game never replaces its objects.
    void PerformSwap(bool /*quiet*/) {}
    void RecurseSwap(GameObject&, std::vector<Ref<GameObject>>&) {}
    void Swap(GameObject&) {}

private:
    REFLECTED(PrefabSwapData);
};

/// Marks a class of assets, with `ATTRIBUTE`, as one that a tool offers to make.
struct AssetCreatorAttribute {
    std::string Name;
    std::string Description;
    std::string Path;
};

/// Tells a tool which class of asset a field takes.
class AssetPropertyAttribute {
public:
    explicit AssetPropertyAttribute(const Type& type) : m_type(&type) {}

    const Type& AssetType() const { return *m_type; }

private:
    const Type* m_type;
};
