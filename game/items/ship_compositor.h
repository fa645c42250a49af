#pragma once

#include "engine/core.h"
#include "framework/core/mono_singleton.h"

namespace Engine {
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Shader;
class Texture;
}  // namespace Engine

class Ship;

/// What a bake gives a ship: its paint and its pattern, each as a plain texture. The ship owns it.
class ShipCompositorOutput final {
public:
    Ref<Texture> paint;
    Ref<Texture> pattern;
    Ref<Texture> ao;  ///< No bake fills it.

    /// Destroys the textures; a second call does nothing.
    void Release();
};

/// Bakes a ship's painted hull material, mixed every frame in the harbour, into two textures once, and switches the
/// material to a cheaper shader that only samples them.
class ShipCompositor final : public MonoSingleton<ShipCompositor> {
public:
    /// Bakes the ship's own hull material, switches it to the baked shader and hands the ship the output.
    void Composite(Ship& ship);
    /// Bakes the material being composited into a new output; the material keeps its shader.
    void Composite();
    /// A new texture of the target's size, drawn through the shader.
    Texture& MakeTexture(Shader* shader, RenderTexture& target);
    /// One pass: the material drawn through the shader on the quad into the target, read back into the output (a new
    /// texture of the target's size when there is none).
    Texture& MakeTexture(Shader* shader, Texture* output, RenderTexture& target);

    std::shared_ptr<ShipCompositorOutput> Output() const { return m_output; }

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(ShipCompositor);

    Ref<Material> m_shipMaterial;
    Ref<Shader> m_paintShader;
    Ref<Shader> m_patternShader;
    Ref<Shader> m_aoShader;  ///< No pass uses it.
    Ref<RenderTexture> m_paintRT;
    Ref<RenderTexture> m_patternRT;
    Ref<RenderTexture> m_aoRT;  ///< No pass uses it.
    Ref<MeshRenderer> m_mesh;   ///< The quad in front of the camera that shows the material.
    Ref<Shader> m_bakedShader;
    bool m_saveOutput = false;  ///< Kept for tooling; a bake ignores it.
    Ref<Camera> m_cam;
    std::shared_ptr<ShipCompositorOutput> m_output;
};
