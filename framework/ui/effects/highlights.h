#pragma once

#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"

// Both give the image beside them a material of its own, whose shader takes "_ScrollOffset" and "_HighlightColor".

/// A band of light on a button, which an animation moves and tints.
class ButtonHighlight final : public Component {
public:
    float ScrollOffset() const { return m_scrolOffset; }
    void SetScrollOffset(float offset) { m_scrolOffset = offset; }
    Color HighlightColor() const { return m_highlightTint; }
    void SetHighlightColor(const Color& color) { m_highlightTint = color; }

private:
    REFLECTED(ButtonHighlight);
    void Awake() override;
    void Update() override;
    void OnDestroy() override { DestroyAsset(m_ownMaterial); }

    Ref<Material> m_material;
    Ref<Material> m_ownMaterial;
    float m_scrolOffset = 0;
    Color m_highlightTint = Color::White;
};

/// A band of light that sweeps across an image every so often, in scaled time.
class UIUVTest final : public MeshEffect {
public:
    void ModifyMesh(UiMesh& mesh) override;

private:
    REFLECTED(UIUVTest);
    void Start() override;
    void Update() override;
    void OnDestroy() override { DestroyAsset(m_material); }
    /// The image's width, in widths of the band.
    float BandsAcross() const;

    float m_highlightAspectRatio = 1;
    float m_duration = 1;
    float m_delay = 2;
    Curve m_uvPosition;
    Curve m_tintCurve;
    Color m_tintFrom = Color::White;
    Color m_tintTo = Color::White;
    Ref<Material> m_material;
};
