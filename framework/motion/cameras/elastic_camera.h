#pragma once

#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"

/// Lets a drag swing the `CameraPos` on its object around its target, and springs back a while after the release.
///
/// It hears of being shown only through the main camera's `OnCameraSet`, so it must be enabled after that camera and
/// before its position is set. Without a subject it leaves its object alone.
class ElasticCamera final : public Component, public IGizmoSource {
public:
    struct RotationRange {
        float Min = -30;
        float Max = 30;

        REFLECTED_RECORD(RotationRange);
    };

    /// The touch pressures at which the zoom begins and is full, for all elastic cameras. The game supplies them
    /// whenever its data store changes them.
    static void SetPressureRange(float minPressure, float maxPressure);

    /// From the start of a drag until the camera springs back.
    bool PositionDragged = false;
    /// Pixels that the pointer travelled in the latest drag; 0 once the camera springs back.
    float DragDistance = 0;
    bool ActiveCam = false;

    bool Dragging() const { return m_dragging; }
    Vector3 Target() const { return m_planeTarget + m_currentOffset; }
    /// Frames of other kinds than `CameraPos` change nothing.
    void HandleCameraSet(ICameraFrame& frame);

private:
    REFLECTED(ElasticCamera);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;
    void DrawGizmos(Gizmos& gizmos) override;

    void ReadPointer();
    void BeginDrag();
    void Drag();
    void Hold();
    void ForgetDrag();
    void LimitSwing();
    void UpdatePose();

    RotationRange m_rotationRange;  ///< Sideways, in degrees. A span of 360 or more is unlimited.
    RotationRange m_elevationRange;
    float m_rotationDampening = 0.5f;  ///< Twice the smoothing time of the swing.
    float m_maxRotationSpeed = 180;
    float m_dragRange = 0.35f;  ///< The share of the screen's height that a swing of 50 degrees takes.
    float m_holdTimer = 2;      ///< Seconds from the release until it springs back.
    Vector3 m_targetOffset;     ///< Moves the target during a drag.
    float m_maxZoom = 1.33f;    ///< Divides the distance at full pressure.

    Ref<CameraPos> m_camPos;
    Ref<CameraController> m_controller;
    // The arm, from the target to the viewpoint as it was authored.
    Quaternion m_baseRotation;
    float m_baseRadius = 0;
    Vector3 m_planeTarget;

    Quaternion m_desiredRotation;
    Vector2 m_dragRotation;  ///< Degrees about x, up and down, and about y, sideways.
    Vector2 m_dragDelta;
    Vector2 m_lastPosition;
    Vector3 m_rotationVelocity;
    float m_timer = 0;
    bool m_dragging = false;
    bool m_checkOverUI = false;

    Vector3 m_currentOffset;
    Vector3 m_offsetVelocity;
    Vector3 m_desiredOffset;
    float m_currentZoom = 0;
    float m_desiredZoom = 0;
    float m_zoomSpeed = 0;
};
