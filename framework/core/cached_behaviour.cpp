/*
 * Finds the body once and keeps it, looking again whenever the kept reference tests as empty.
 */
#include "framework/core/cached_behaviour.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflection/reflect.h"

REFLECT(CachedBehaviour, Component) {}

Ref<Rigidbody> CachedBehaviour::cachedRigidbody() const {
    if (!m_cachedRidigbody) m_cachedRidigbody = GetComponent<Rigidbody>();
    return m_cachedRidigbody;
}
