#pragma once

#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/ui/graphics/graphic.h"

/// How a shine sweeps: its material, its speed, the rest between sweeps and how it moves and tints on the way.
class HighlighterSettings final : public Asset {
public:
    /// Drives the band of `material` for a sweep of `duration` seconds across `repeats` bands.
    void UpdateMaterial(float repeats, float duration, float timeOffset, Material* material) const;

    Material* HighlightMaterial() const { return m_highlightMaterial; }
    float HighlightAspectRatio() const { return m_highlightAspectRatio; }
    float Speed() const { return m_speed; }

private:
    REFLECTED(HighlighterSettings);

    Ref<Material> m_highlightMaterial;
    float m_highlightAspectRatio = 1;  ///< Bands across a square of the reference.
    float m_speed = 100;               ///< Units of the reference's width per second.
    float m_delay = 2;                 ///< Seconds of rest between sweeps.
    Curve m_uvPosition;                ///< Sweep position by phase.
    Curve m_tintCurve;                 ///< Tint blend by phase.
    Color m_tintFrom = Color::White;
    Color m_tintTo = Color::White;
};

/// A shine that sweeps across the graphic on its object now and then. Its second texture coordinate runs across a
/// reference rectangle, its own unless given one, so that graphics sharing a reference share one band.
class Highlighter final : public MeshEffect {
public:
    HighlighterSettings* Settings() const { return m_settings; }
    void SetSettings(HighlighterSettings* settings) { m_settings = settings; }
    RectTransform* ReferenceRect() const { return m_referenceRect; }
    void SetReferenceRect(RectTransform* rect) { m_referenceRect = rect; }
    float TimeOffset() const { return m_timeOffset; }
    void SetTimeOffset(float offset) { m_timeOffset = offset; }
    /// The material that the band is drawn with.
    Material* AnimatedMaterial() const { return m_material; }

    /// Has the graphic build its mesh again.
    void UpdateMesh();
    /// Moves the band on; nothing before the first mesh was built.
    void UpdateUVs();
    void ModifyMesh(UiMesh& mesh) override;

private:
    REFLECTED(Highlighter);
    void Start() override;
    void Update() override { UpdateUVs(); }
    void OnDestroy() override { DestroyAsset(m_ownMaterial); }

    Ref<HighlighterSettings> m_settings;
    Ref<RectTransform> m_referenceRect;
    float m_timeOffset = 0;  ///< Seconds by which it runs ahead of others.
    float m_repeats = 0;
    float m_width = 0;
    float m_height = 0;
    Ref<Material> m_material;
    Ref<Material> m_ownMaterial;
    Ref<Graphic> m_graphic;
};

/// Puts one shine across every graphic below it, measured against its own rectangle.
class HighlighterGroup final : public Component {
private:
    REFLECTED(HighlighterGroup);
    void Awake() override;

    Ref<HighlighterSettings> m_settings;
    float m_timeOffset = 0;
};
