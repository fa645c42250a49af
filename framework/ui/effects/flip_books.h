#pragma once

#include "engine/core.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphics/image.h"

/// Shows meshes in turn on the renderer beside it; without a renderer it does nothing.
class AnimatedMesh final : public Component {
public:
    float length = 0;  ///< Seconds to a loop.
    std::vector<Ref<Mesh>> meshes;

private:
    REFLECTED(AnimatedMesh);
    void Start() override { m_filter = GetComponent<MeshRenderer>(); }
    void LateUpdate() override;

    float m_time = 0;
    Ref<MeshRenderer> m_filter;
};

/// Spins a coin by showing its pictures in turn, from a phase of its own.
class CoinSpinner final : public Component {
    REFLECTED(CoinSpinner);
    void Awake() override;
    void Update() override;
    bool CanSpin() const { return !m_frames.empty() && m_spinDuration > 0; }

    Ref<Image> m_image0;
    std::vector<Ref<Sprite>> m_frames;
    float m_spinDuration = 1;
    float m_invSpinDuration = 0;  ///< Frames per second.
    float m_timer = 0;
};
