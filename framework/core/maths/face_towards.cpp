/*
 * Turns an object to look along the line to its target.
 */
#include "framework/core/maths/face_towards.h"

#include "engine/reflection/reflect.h"

REFLECT(FaceTowards, CachedBehaviour) {
    FIELD(m_editorOnly);
    FIELD(m_target);
    FIELD(m_constrainY);
}

void FaceTowards::LateUpdate() {
    if (!m_target || m_editorOnly) return;
    Vector3 towards = m_target->Position() - cachedTransform().Position();
    if (m_constrainY) towards.y = 0;
    // Too short a vector gives no direction to look in, so the rotation stays.
    if (Length(towards) >= MinLength) cachedTransform().SetRotation(LookRotation(towards));
}
