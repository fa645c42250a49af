/*
 * Plays a loop of legs between camera stops into a frame of its own. View creates that frame on
 * first use and places it at the first stop; each update then advances the timer, moves to the
 * next stop when a leg has run out, and blends from the previous stop to the current one.
 */
#include "framework/motion/cameras/camera_sequence.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace {
constexpr float FovWithoutStops = 45;
}

REFLECT(CameraSequence::CameraData) {
    FIELD(m_cameraPos);
    FIELD(m_interpTime);
}

REFLECT(CameraSequence, Component) { FIELD(m_cameras); }

void CameraSequence::Check(ContentCheck& check) const {
    for (const CameraData& stop : m_cameras) {
        if (!stop.m_cameraPos) check.Problem("a stop of a CameraSequence has no m_cameraPos");
        if (stop.m_interpTime < 0) check.Problem("a stop of a CameraSequence has a negative m_interpTime");
    }
}

CameraFrame& CameraSequence::View() const {
    if (m_frame) return *m_frame;
    m_frame.emplace();
    m_frame->SetPosition(GetTransform().Position());
    m_frame->SetRotation(GetTransform().Rotation());
    m_frame->SetFov(FovWithoutStops);
    if (!m_cameras.empty()) {
        // It begins at the very end of the leg into the first stop.
        m_prevCamData = m_cameras.front();
        m_timer = m_prevCamData.m_interpTime;
        // The frame must exist by now, because UpdateCamera writes through m_frame.
        UpdateCamera();
    }
    return *m_frame;
}

void CameraSequence::UpdateCamera() const {
    if (m_cameras.empty()) return;
    m_timer += Time::DeltaTime();
    if (m_timer > m_cameras[m_currentIndex].m_interpTime) {
        m_timer = 0;
        m_prevCamData = m_cameras[m_currentIndex];
        m_currentIndex = (m_currentIndex + 1) % CountOf(m_cameras);
    }
    const CameraData& next = m_cameras[m_currentIndex];
    // With a stop missing, the frame keeps its last pose while the timer runs on.
    if (!m_prevCamData.m_cameraPos || !next.m_cameraPos) return;
    // One second into a leg of four gives 0.25, which SmoothStep eases to about 0.16.
    const float weight = SmoothStep(0, 1, InverseLerp(0, next.m_interpTime, m_timer));
    m_frame->Lerp(*m_prevCamData.m_cameraPos, *next.m_cameraPos, weight);
}
