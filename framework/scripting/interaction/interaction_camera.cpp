/*
 * Puts this frame on the main camera and remembers the one it replaces, so that it can be put
 * back. Without a controller neither switch does anything.
 */
#include "framework/scripting/interaction/interaction_camera.h"

#include "engine/reflection/reflect.h"

REFLECT(InteractionCamera, CameraPos) {
    FIELD(m_interpToTime);
    FIELD(m_interpFromTime);
    METHOD(SwitchTo);
    METHOD(SwitchFrom);
}

void InteractionCamera::SwitchTo() {
    if (!Controller()) return;
    // Must be read before `SetCamera`, which makes this object the current frame.
    m_lastFrame = m_camController->Current();
    m_camController->SetCamera(*this, m_interpToTime);
}

void InteractionCamera::SwitchFrom() {
    if (m_camController && m_lastFrame) m_camController->SetCamera(*m_lastFrame, m_interpFromTime);
}

void InteractionCamera::DrawGizmos(Gizmos& gizmos) { Draw(gizmos, Color::Yellow.WithAlpha(0.5f), 1); }

CameraController* InteractionCamera::Controller() {
    // A search that finds nothing is repeated on the next call.
    if (!m_camController) m_camController = CameraController::Main();
    return m_camController;
}
