#pragma once

#include "engine/core.h"
#include "engine/render/mesh_renderer.h"

/// Shows an intact model, or in its place the wrecked one.
class DestructableModel : public Component {
public:
    GameObject* Normal() const { return m_normal; }
    GameObject* Destroyed() const { return m_destroyed; }

    /// The intact model shows.
    virtual void Reset();
    void ShowDestroyed();

protected:
    void Awake() override { Reset(); }

private:
    REFLECTED(DestructableModel);

    Ref<GameObject> m_normal;
    Ref<GameObject> m_destroyed;
};

/// A boat's model, whose sails and flags take the boat's own materials.
class BoatModel final : public DestructableModel {
public:
    /// A material that is none leaves its renderers as they are.
    void ApplyMaterials(Material* sail, Material* flag);

private:
    REFLECTED(BoatModel);

    std::vector<Ref<MeshRenderer>> m_sails;
    std::vector<Ref<MeshRenderer>> m_flags;
};

/// The dressing on a boat's deck, shown intact or wrecked.
class BoatDressingModel final : public DestructableModel {
    REFLECTED(BoatDressingModel);
};
