/*
 * Holds what the followers share: their authored settings, the check on them and a fallback
 * snapshot position.
 */
#include "framework/motion/paths/follow_script.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(FollowablePath, Component) {}

REFLECT(FollowScript, CachedBehaviour) {
    FIELD(m_mode);
    FIELD(m_interpType);
    FIELD(m_locomotionSettings);
    FIELD(m_startDelay);
}

void FollowScript::Check(ContentCheck& check) const {
    if (!IsTemplate() && (!Path() || !Settings())) check.Problem("a follower needs a route and m_locomotionSettings");
}

// Any index gives the place of the route's object, unless a follower overrides this.
Vector3 FollowScript::GetSnapshotPosition(int) { return Require(Path()).GetTransform().Position(); }
