/*
 * Scales the turn by frame time: 10 degrees a second makes 36 seconds a circle.
 */
#include "app/developer/turntable.h"

#include "engine/reflection/reflect.h"

REFLECT(Turntable, Component) { FIELD(m_degreesPerSecond); }

void Turntable::Update() { GetTransform().Rotate({0, m_degreesPerSecond * Time::DeltaTime(), 0}); }
