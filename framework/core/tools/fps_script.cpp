/*
 * Averages the frame rate over running frames and writes it to a text at intervals.
 */
#include "framework/core/tools/fps_script.h"

#include "engine/reflection/reflect.h"

REFLECT(FPSScript, Component) {
    FIELD(m_textMesh);
    FIELD(m_prefix);
}

void FPSScript::Update() {
    // A paused frame would put infinity into the average.
    if (Time::DeltaTime() <= 0) return;
    const float average = m_fps.Add(1 / Time::DeltaTime());
    m_delay -= Time::DeltaTime();
    if (!m_textMesh || m_delay >= 0) return;
    m_textMesh->SetText(m_prefix + Format("{0:0.0}", average));
    // The overshoot is dropped: with frames of 0.2 s the text changes every 0.6 s.
    m_delay = Interval;
}
