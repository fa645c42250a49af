#pragma once

#include "engine/core.h"
#include "framework/core/states/state_behaviour.h"

namespace Kestrune {
class DataStoreObject;
}

// Records, assets and components that exercise how the authoring tools store fields, derived types included. None of
// them does anything in the game.

class BaseClass : public Object {
public:
    std::string m_baseClassData;

private:
    REFLECTED(BaseClass);
};

class DerivedClass final : public BaseClass {
public:
    std::string m_derivedClassData;

private:
    REFLECTED(DerivedClass);
};

class BaseAsset : public Asset {
public:
    std::string m_baseAssetData;

private:
    REFLECTED(BaseAsset);
};

class DerivedAsset final : public BaseAsset {
public:
    std::string m_derivedAssetData;

private:
    REFLECTED(DerivedAsset);
};

/// Holds lists of the records and assets above.
class TestComponent final : public Component {
public:
    const std::vector<std::shared_ptr<BaseClass>>& Data() const { return m_data; }
    const std::vector<Ref<BaseAsset>>& Assets() const { return m_assets; }

private:
    REFLECTED(TestComponent);

    std::vector<std::shared_ptr<BaseClass>> m_data;
    std::vector<Ref<BaseAsset>> m_assets;
};

/// A component with a data store to bind to, and nothing of its own.
class TestUIBinding final : public Component {
private:
    REFLECTED(TestUIBinding);

    Ref<Kestrune::DataStoreObject> m_data;
};

/// A state with only the operations of its base.
class TestGame final : public StateBehaviour {
private:
    REFLECTED(TestGame);
};

/// A drawing aid for the authoring tools' scene view; the game selects nothing, so it draws nothing.
class ShowCollisionVolumes final : public Component {
private:
    REFLECTED(ShowCollisionVolumes);

    bool m_triggers = true;
};
