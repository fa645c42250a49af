/*
 * Plays flip books by turning a running time into an index into a list of meshes or sprites.
 */
#include "framework/ui/effects/flip_books.h"

#include "engine/reflection/reflect.h"

REFLECT(AnimatedMesh, Component) {
    FIELD(length);
    FIELD(meshes);
}

REFLECT(CoinSpinner, Component) {
    FIELD(m_image0);
    FIELD(m_frames);
    FIELD(m_spinDuration);
}

void AnimatedMesh::LateUpdate() {
    if (!m_filter || meshes.empty() || length <= 0) return;
    // With 4 meshes over 2 seconds, a time of 1.5 gives frame 3.
    const int frame = FloorToInt(m_time / length * CountOf(meshes));
    m_filter->SetSharedMesh(meshes[Clamp(frame, 0, CountOf(meshes) - 1)]);
    m_time = Repeat(m_time + Time::DeltaTime(), length);
}

void CoinSpinner::Awake() {
    if (!CanSpin()) return;
    // A random phase keeps coins that wake together from turning in step.
    m_timer = Random().Range(0.0f, m_spinDuration);
    m_invSpinDuration = CountOf(m_frames) / m_spinDuration;
}

void CoinSpinner::Update() {
    if (!CanSpin()) return;
    m_timer = Repeat(m_timer, m_spinDuration);
    m_image0->SetSprite(m_frames[std::min(FloorToInt(m_timer * m_invSpinDuration), CountOf(m_frames) - 1)]);
    m_timer += Time::DeltaTime();
}
