/*
 * Hands itself to the camera controller on entry, then on each step turns the pivot and aims the
 * viewpoint back at it.
 */
#include "framework/motion/cameras/camera_orbit.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(CameraOrbit, StateBehaviour) {
    FIELD(m_cameraLookAt);
    FIELD(m_cameraPos);
    FIELD(m_spinDPS);
}

void CameraOrbit::Enter() {
    if (!m_cameraController) m_cameraController = MainCamera().GetComponent<CameraController>();
    m_cameraController->SetCamera(*this, 0);
}

void CameraOrbit::Rotate() {
    // At 1200 degrees per second, a frame of 1/60 second turns the pivot by 20 degrees.
    m_cameraLookAt->Rotate({0, m_spinDPS * Time::DeltaTime(), 0});
    m_cameraPos->LookAt(m_cameraLookAt->Position());
}

void CameraOrbit::Check(ContentCheck& check) const {
    if (!m_cameraLookAt || !m_cameraPos) check.Problem("a CameraOrbit needs m_cameraLookAt and m_cameraPos");
}

Camera& CameraOrbit::MainCamera() const {
    if (!m_camera) m_camera = Camera::Main();
    return *m_camera;
}
