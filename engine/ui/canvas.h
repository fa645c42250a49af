#pragma once

#include <vector>

#include "engine/render/canvas_drawing.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine {

class Camera;

/// A graphic as its canvas shows it, after all that lies above it in the hierarchy.
struct ShownGraphic {
    Graphic* graphic = nullptr;
    Matrix4 toCanvas{1};
    float alpha = 1;            ///< Of its canvas groups.
    Color tint = Color::White;  ///< Of the controls that it is a part of.
    std::optional<Rect> clip;   ///< In the canvas's own space.
    bool takesPointer = true;
};

/// Draws the graphics on its object and below it, parents before children, and lets the pointer meet them.
///
/// An overlay canvas covers the window wherever it is in the hierarchy, scaled so that the reference layout always fits
/// whole; its world space is window pixels. A world canvas stands in the scene, at the size of its rectangle.
class Canvas final : public UiComponent {
public:
    static constexpr Vector2 ReferenceSize{1280, 720};

    /// Window pixels per unit of an overlay canvas.
    static float OverlayScale();
    /// Those that are enabled, in drawing order.
    static std::vector<Canvas*> BackToFront();

    bool IsOverlay() const { return !m_inWorld; }
    int Order() const { return m_order; }
    /// Through which the pointer meets a world canvas; the main camera if none is set.
    void SetCamera(Camera* camera);
    /// An overlay canvas can put all that is drawn under it out of focus, from 0 (sharp) to 1: the back of a dialog.
    float BlurBehind() const { return m_blurBehind; }
    void SetBlurBehind(float size) { m_blurBehind = size; }

    /// The point of the canvas's plane that a window pixel shows.
    std::optional<Vector3> ScreenToWorld(const Vector2& screenPoint) const;
    Vector2 WorldToScreen(const Vector3& world) const;

    /// The enabled graphics, in drawing order. Those of a canvas below this one are that canvas's own.
    std::vector<ShownGraphic> Graphics() const;
    /// Whether the window pixel lies in the part of the graphic's rectangle that is not clipped away.
    bool Covers(const ShownGraphic& shown, const Vector2& screenPoint) const;

    // For the frame.

    void FitToScreen();
    /// Leaves the drawing's geometry alone unless something that shows has changed.
    void UpdateDrawing();
    const CanvasDrawing& Drawing() const { return m_drawing; }
    int TimesRebuilt() const { return m_timesRebuilt; }

private:
    REFLECTED(Canvas);
    void OnEnable() override;
    void OnDisable() override;

    /// Everything about one graphic that its part of the drawing depends on.
    struct Piece {
        const UiMesh* mesh;
        std::int64_t meshVersion;
        Matrix4 toCanvas;
        Color tint;
        std::optional<Rect> clip;
        Ref<Texture> texture;
        Ref<Material> material;

        bool operator==(const Piece&) const = default;
    };

    Camera* ViewingCamera() const;
    std::vector<Piece> Pieces() const;
    void Rebuild();

    bool m_inWorld = false;
    int m_order = 0;  ///< The higher covers the lower; of two alike, the one made later.
    Ref<Camera> m_camera;
    float m_blurBehind = 0;

    CanvasDrawing m_drawing;
    std::vector<Piece> m_pieces;
    int m_timesRebuilt = 0;
};

}  // namespace Engine
