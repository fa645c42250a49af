/*
 * Switches the main camera among three frames by index, and on each update calls Move on the track
 * or the nest while that one is shown.
 */
#include "app/developer/camera_deck.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/cameras/camera_spline_track.h"
#include "framework/motion/cameras/crows_nest_camera.h"

REFLECT(CameraDeck, Component) {
    FIELD(m_elastic);
    FIELD(m_track);
    FIELD(m_nest);
    FIELD(m_blendTime);
    METHOD(Show);
}

void CameraDeck::Show(int index) {
    ICameraFrame* frames[] = {m_elastic.Get(), m_track.Get(), m_nest.Get()};
    // An index outside 0 to 2 or an unset frame changes nothing, so `m_shown` keeps its value.
    if (index < 0 || index >= 3 || !frames[index]) return;
    m_shown = index;
    Require(CameraController::Main()).SetCamera(*frames[index], m_blendTime);
}

void CameraDeck::Start() {
    if (m_elastic) Require(CameraController::Main()).SetCamera(*m_elastic, 0);
}

void CameraDeck::Update() {
    if (m_shown == 1 && m_track) m_track->Move();
    if (m_shown == 2 && m_nest) m_nest->Move();
}
