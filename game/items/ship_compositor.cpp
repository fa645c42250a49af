/*
 * Bakes a ship's hull material into textures by rendering a quad that wears it, one pass per
 * shader. Composite(Ship&) picks the material, Composite() sets up the camera and runs the paint
 * and pattern passes, and MakeTexture copies each render target into a texture asset. The passes
 * share m_shipMaterial and m_cam, so both must be set before MakeTexture is called. The finished
 * m_output goes to the ship, and the next bake starts a new one.
 */
#include "game/items/ship_compositor.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "game/combat/ship.h"

REFLECT(ShipCompositor, MonoSingleton<ShipCompositor>) {
    FIELD(m_paintShader);
    FIELD(m_patternShader);
    FIELD(m_aoShader);
    FIELD(m_paintRT);
    FIELD(m_patternRT);
    FIELD(m_aoRT);
    FIELD(m_mesh);
    FIELD(m_bakedShader);
    FIELD(m_saveOutput);
}

void ShipCompositorOutput::Release() {
    // Walks the members' addresses, so that the reset to null reaches the members themselves and a
    // second call finds nothing to destroy.
    for (Ref<Texture>* texture : {&paint, &pattern, &ao}) {
        if (*texture) DestroyAsset(texture->Get());
        *texture = nullptr;
    }
}

void ShipCompositor::Composite(Ship& ship) {
    m_shipMaterial = ship.MaterialInstance();
    if (!m_shipMaterial) {
        Log::Error("{0}: a ship is baked from its own hull material, and it has none", ship.GetGameObject().Name());
        return;
    }
    Composite();
    // Has to wait until both passes are done: they draw through this same material, and
    // Composite() puts its former shader back at the end.
    m_shipMaterial->SetShader(m_bakedShader.Get());
    m_shipMaterial->SetTexture("_MainTex", m_output->paint.Get());
    m_shipMaterial->SetTexture("_PatternTex", m_output->pattern.Get());
    ship.SetCompositorOutput(m_output);
}

void ShipCompositor::Composite() {
    m_cam = GetComponent<Camera>();
    if (!m_cam) m_cam = &GetGameObject().AddComponent<Camera>();
    m_cam->SetBackdrop(Backdrop::Color);
    m_cam->SetEnabled(true);
    Material& material = Require(m_shipMaterial.Get());
    // Remembered because each pass sets its own shader on the material.
    Shader* shader = material.GetShader();
    m_output = std::make_shared<ShipCompositorOutput>();
    m_output->paint = &MakeTexture(m_paintShader.Get(), Require(m_paintRT.Get()));
    m_output->pattern = &MakeTexture(m_patternShader.Get(), Require(m_patternRT.Get()));
    material.SetShader(shader);
    m_cam->SetTarget(nullptr);
    m_cam->SetEnabled(false);
}

Texture& ShipCompositor::MakeTexture(Shader* shader, RenderTexture& target) {
    auto& output = CreateAsset<Texture>(Bitmap(target.Width(), target.Height()), Mipmaps::Yes);
    return MakeTexture(shader, &output, target);
}

Texture& ShipCompositor::MakeTexture(Shader* shader, Texture* output, RenderTexture& target) {
    Material& material = Require(m_shipMaterial.Get());
    MeshRenderer& quad = Require(m_mesh.Get());
    quad.SetSharedMaterial(&material);
    material.SetShader(shader);
    // Gives the quad the target's proportions: a target of 1024 by 512 pixels makes it 2 wide and
    // 1 high.
    quad.GetTransform().SetLocalScale({static_cast<float>(target.Width()) / static_cast<float>(target.Height()), 1, 1});
    Camera& camera = Require(m_cam.Get());
    camera.SetTarget(&target);
    camera.Render();
    if (!output) output = &CreateAsset<Texture>(Bitmap(target.Width(), target.Height()), Mipmaps::Yes);
    const Bitmap& drawn = target.Pixels();
    // An output passed in may differ in size from the target. Only the area both have is copied,
    // and the rest of a larger output keeps its pixels.
    Bitmap& pixels = output->EditPixels();
    for (int y = 0; y < pixels.Height() && y < drawn.Height(); ++y) {
        for (int x = 0; x < pixels.Width() && x < drawn.Width(); ++x) pixels.At(x, y) = drawn.At(x, y);
    }
    return *output;
}

void ShipCompositor::Check(ContentCheck& check) const {
    if (!m_paintRT || !m_patternRT) check.Problem("a compositor needs both its paint and its pattern targets");
    if (!m_paintShader || !m_patternShader || !m_bakedShader)
        check.Problem("a compositor needs its paint, pattern and baked shaders");
    if (!m_mesh) check.Problem("a compositor needs the quad that shows the material");
}
