#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/private/lifecycle.h"
#include "engine/scene/private/routine_scheduler.h"
#include "engine/scene/private/update_lists.h"

namespace Engine {

REFLECT(Component, SceneElement) {
    FIELD_AS(m_enabled, "enabled");
    PROPERTY_AS(Enabled, "enabled");
    METHOD(SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_awake) Lifecycle::Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (GetGameObject().ActiveInHierarchy() && !m_dying) return RoutineScheduler::Start(*this, std::move(routine));
    Log::Warning("{0} ({1}): a routine cannot start on an inactive object", Path(), GetType().Name());
    return {};
}

void Component::StopAllRoutines() {
    if (m_routines.empty()) return;
    for (RoutineHandle& routine : std::exchange(m_routines, {})) routine.Stop();
}

void Component::FixedUpdate() { UpdateLists::Retire(*this, Phase::Fixed); }
void Component::Update() { UpdateLists::Retire(*this, Phase::Update); }
void Component::LateUpdate() { UpdateLists::Retire(*this, Phase::Late); }

}  // namespace Engine
