#pragma once

#include <array>
#include <map>

#include "engine/core.h"
#include "engine/render/material.h"

class Destructable;
class IDestructable;

/// How a flash rises and falls, how long it lasts and its colour.
class HitFlashProperties final : public Asset {
public:
    Curve curve;  ///< Intensity over the flash's normalised time.
    float duration = 1;
    Color color = Color::Red;
    float strength = 2;

private:
    REFLECTED(HitFlashProperties);
};

/// A shot object flashes: its materials' "_HitFlash" colour rises and falls along a curve, summed over four slots.
class HitFlash final : public Component {
public:
    /// One running or idle flash.
    struct HitInstance {
        Ref<HitFlashProperties> properties;
        float timer = 0;  ///< Seconds since it started.
        float strength = 0;

        bool active() const { return properties && timer < properties->duration; }
        /// Reading it advances the timer by the pausable frame time.
        Color color();
    };

    void Hit(float strength) { Hit(m_defaultProperties, strength); }
    void Hit(HitFlashProperties* properties, float strength);
    void RegisterMaterials(const std::vector<Material*>& materials);
    const std::vector<Ref<Material>>& Materials() const { return m_materials; }

private:
    REFLECTED(HitFlash);
    void Awake() override;
    void Update() override;
    void HandleDamaged(IDestructable&, float damage, Transform* damagedBy);
    void HandleDestroyed(IDestructable&, Transform*) { Hit(1); }

    Ref<HitFlashProperties> m_defaultProperties;
    std::vector<Ref<Material>> m_materials;
    std::array<HitInstance, 4> m_instances;
    bool m_active = false;  ///< A flash was running at the last update.
};

/// Private copies of a model's shared materials, so that a flash or a paint touches this model alone.
class MaterialInstances {
public:
    MaterialInstances() = default;
    MaterialInstances(const MaterialInstances&) = delete;
    MaterialInstances& operator=(const MaterialInstances&) = delete;
    ~MaterialInstances() { Clear(); }

    /// Copies what is not yet copied below `model` and hands the flashable copies to the model's `HitFlash`.
    void UpdateMeshRendererMaterials(GameObject& model);
    /// Destroys the copies.
    void Clear();

    /// From a shared material to its copy; only looked up, never walked.
    std::map<const Material*, Ref<Material>> Lut;
    std::vector<Ref<Material>> Instances;  ///< Each copy once, in the order made.
};
