#pragma once

#include "framework/motion/cameras/camera_controller.h"
#include "framework/scripting/trees/node.h"

/// Starts the main camera's picture sliding to a screen shift, and does not wait for it.
class CameraShiftAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(CameraShiftAction);

    Vector2 m_shift;
    float m_duration = 1;  ///< The smoothing time, in seconds.
    Ref<CameraController> m_controller;
};
