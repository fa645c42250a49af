#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "framework/core/cached_behaviour.h"

/// A ship's sail materials and two sail designs, each a row of textures from intact to most torn.
class SailsData final : public Asset {
public:
    std::vector<Ref<Material>> SailsMaterials;
    std::vector<Ref<Texture>> SailsDamage1;
    std::vector<Ref<Texture>> SailsDamage2;

private:
    REFLECTED(SailsData);
};

/// Billows a sail: its height swells and falls back over a cycle, on real time, so it goes on while the game is
/// paused.
class SailsWind final : public CachedBehaviour {
public:
    void UpdateScale();

private:
    REFLECTED(SailsWind);
    void Awake() override;
    void Update() override { UpdateScale(); }

    float m_duration = 2;     ///< Seconds of one swell.
    float m_strength = 0.1f;  ///< Relative change of height.
    float m_offset = 0;       ///< A random phase.
    Vector3 m_defaultScale{1, 1, 1};
};

/// Marks a template's health; it holds nothing.
class Health final : public Component {
    REFLECTED(Health);
};
