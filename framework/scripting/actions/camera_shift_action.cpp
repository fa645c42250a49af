/*
 * Hands the shift and its duration to the main camera's controller once, then succeeds on its tick
 * whether or not there was a controller.
 */
#include "framework/scripting/actions/camera_shift_action.h"

#include "engine/reflection/reflect.h"

using enum Kestrune::BT::NodeResult;

REFLECT(CameraShiftAction, Kestrune::BT::ActionNode) {
    FIELD(m_shift);
    FIELD(m_duration);
}

void CameraShiftAction::StartNode() {
    SetResult(Running);
    m_controller = CameraController::Main();
    if (m_controller) m_controller->SetDesiredShift(m_shift, m_duration);
}

void CameraShiftAction::TickNode() { SetResult(Success); }
