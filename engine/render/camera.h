#pragma once

#include <optional>

#include "engine/assets/layers.h"
#include "engine/base/geometry.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace Engine {

inline constexpr std::string_view MainCameraTag = "MainCamera";

/// What is behind everything that a camera draws.
enum class Backdrop {
    Sky,    ///< The environment's sky, or the background colour where there is none.
    Color,  ///< The background colour.
    Keep    ///< What earlier cameras drew.
};
REFLECT_ENUM(Backdrop, Sky, Color, Keep);

/// Looks along its object's forward axis, whatever the object's scale. While enabled it draws in every frame that is
/// drawn, after the cameras of a lower `Order`.
///
/// Viewport space runs from (0, 0) at the bottom left to (1, 1). Screen space is window pixels, even when the camera
/// draws into a texture. In both, z is the distance in front of the camera, negative behind it.
class Camera final : public Component {
public:
    /// The last enabled of those that are tagged "MainCamera"; none when there is none.
    static Camera* Main();
    /// Those that are enabled, in drawing order.
    static std::vector<Camera*> All();

    /// Vertical, in degrees; on a screen narrower than `WidestAspectKept`, the height at that aspect.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height of an orthographic view.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float NearPlane() const { return m_near; }
    float FarPlane() const { return m_far; }
    /// Width over height: as set, or else that of its target or of the screen.
    float Aspect() const;
    void SetAspect(std::optional<float> aspect) { m_aspect = aspect; }
    /// Width over height. A view narrower than this grows taller, so that it still shows as much across as it would
    /// at this aspect: what is framed for a wide screen stays in view on a squarer one. 0 keeps the height.
    float WidestAspectKept() const { return m_widestAspectKept; }
    void SetWidestAspectKept(float aspect) { m_widestAspectKept = aspect; }
    /// Half the width and height of what a perspective view shows at a distance in front; an orthographic view's
    /// at any distance.
    Vector2 HalfViewAt(float depth) const;
    /// Moves the viewpoint along the camera's own right and up axes, and leaves its object where it is.
    Vector2 ViewShift() const { return m_viewShift; }
    void SetViewShift(const Vector2& shift) { m_viewShift = shift; }

    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    Backdrop GetBackdrop() const { return m_backdrop; }
    void SetBackdrop(Backdrop backdrop) { m_backdrop = backdrop; }
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    int Order() const { return m_order; }

    /// None is the screen. What the main camera draws into a target is also stretched over the screen.
    RenderTexture* Target() const { return m_target; }
    void SetTarget(RenderTexture* target) { m_target = target; }
    /// Draws at once, enabled or not. Without `Graphics` it does nothing.
    void Render();

    Vector3 Viewpoint() const;
    /// View space has x right, y up and z forward.
    Matrix4 WorldToView() const;
    Matrix4 Projection() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// From the near plane.
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

private:
    REFLECTED(Camera);
    void OnEnable() override;
    void OnDisable() override;
    void Check(ContentCheck& check) const override;

    float m_fieldOfView = 60;
    bool m_orthographic = false;
    float m_orthographicSize = 5;
    float m_near = 0.3f;
    float m_far = 3000;
    LayerMask m_cullingMask = LayerMask::All();
    Backdrop m_backdrop = Backdrop::Sky;
    Color m_background{0.06f, 0.11f, 0.2f};
    int m_order = 0;
    Ref<RenderTexture> m_target;
    std::optional<float> m_aspect;
    float m_widestAspectKept = 0;
    Vector2 m_viewShift;
};

}  // namespace Engine
