#pragma once

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/cached_behaviour.h"

// What is placed, turned or sized by a camera's view. Without a camera each stays as it is.

namespace Kestrune {

/// Pins its object's x and y to an edge, a corner or the middle of the screen.
class Anchor final : public Component {
public:
    enum class Place {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

private:
    REFLECTED(Anchor);
    void Update() override;

    Place m_anchor = Place::MiddleCenter;
    Ref<Camera> m_camera;  ///< The nearest one on or above its object if none is given.
};
REFLECT_ENUM(Anchor::Place, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight);

}  // namespace Kestrune

/// Keeps a rectangle that stands in the world between a least and a greatest size on the screen.
class AutoScaler final : public CachedBehaviour {
public:
    enum class AutoSizeMode { Width, Height };

private:
    REFLECTED(AutoScaler);
    void Start() override;
    void Update() override;

    AutoSizeMode m_mode = AutoSizeMode::Width;
    float m_minScreenSize = 100;  ///< Pixels.
    float m_maxScreenSize = 200;
    Vector3 m_defaultScale;
    Ref<RectTransform> m_rect;
};
REFLECT_ENUM(AutoScaler::AutoSizeMode, Width, Height);

/// Turns its object to look the way the main camera does.
class FaceCamera final : public CachedBehaviour {
    REFLECTED(FaceCamera);
    void LateUpdate() override;

    bool m_contrainY = false;  ///< Keeps it upright.
};

/// Keeps its rectangle over a point of the world.
class UITrackTransform final : public Component {
public:
    Transform* ToTrack() const { return m_toTrack; }
    void SetToTrack(Transform* target) { m_toTrack = target; }
    /// That of an overlay canvas, in whose space the anchored position is given.
    RectTransform* CanvasRect() const { return m_canvasRect; }
    void SetCanvasRect(RectTransform* rect) { m_canvasRect = rect; }

private:
    REFLECTED(UITrackTransform);
    void Awake() override { m_rectTransform = GetComponent<RectTransform>(); }
    void LateUpdate() override;

    Ref<RectTransform> m_rectTransform;
    Ref<Transform> m_toTrack;
    Ref<RectTransform> m_canvasRect;
};
