#pragma once

#include "engine/render/material.h"
#include "engine/ui/graphics/ui_mesh.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

/// How finely a canvas is seen.
struct Resolution2D {
    float pixelsPerUnit = 1;
    bool inWorld = false;  ///< Seen from any distance, so `pixelsPerUnit` is only a guess.

    bool operator==(const Resolution2D&) const = default;
};

/// The base of everything that a canvas draws. It keeps its mesh until something about it changes.
class Graphic : public UiComponent {
public:
    Color Tint() const { return m_tint; }
    void SetTint(const Color& tint);
    float Alpha() const { return m_tint.a; }
    void SetAlpha(float alpha) { SetTint(m_tint.WithAlpha(alpha)); }
    /// None is the plain one. Its properties are read in every frame.
    Material* GetMaterial() const { return m_material; }
    void SetMaterial(Material* material) { m_material = material; }
    /// Whether the pointer meets it, anywhere in its rectangle.
    bool TakesPointer() const { return m_takesPointer; }
    void SetTakesPointer(bool takes) { m_takesPointer = takes; }

    /// Has the mesh made anew, and its `MeshEffect`s run again, before it is next drawn.
    void SetMeshDirty() { m_meshDirty = true; }

    // For controls and canvases.

    /// Multiplies its colour and those of the graphics below it, to show the state of a control.
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(const Color& tint) { m_stateTint = tint; }
    /// Brings the mesh up to date. Gives a number that differs whenever the mesh does.
    std::int64_t UpdateMesh(const Resolution2D& resolution);
    const UiMesh& GetMesh() const { return m_mesh; }
    /// None is white.
    virtual Texture* MainTexture() const = 0;
    /// Whether it is only sharp with its origin on a whole pixel.
    virtual bool SnapsToPixels() const { return false; }

protected:
    virtual void BuildMesh(UiMesh& mesh, const Rect& rect, const Resolution2D& resolution) = 0;
    /// Whether the mesh has gone out of date without the graphic being told.
    virtual bool IsMeshStale() const { return false; }

private:
    REFLECTED(Graphic);

    Color m_tint = Color::White;
    Ref<Material> m_material;
    bool m_takesPointer = true;

    Color m_stateTint = Color::White;
    UiMesh m_mesh;
    bool m_meshDirty = true;
    std::int64_t m_meshVersion = 0;
    Rect m_builtRect;
    Resolution2D m_builtResolution;
};

/// The base of the components that rework the mesh of the graphic on their object each time it is made.
class MeshEffect : public UiComponent {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

protected:
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
    void SetGraphicDirty() const;

private:
    REFLECTED(MeshEffect);
};

}  // namespace Engine
