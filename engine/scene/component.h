#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/scene_element.h"

namespace Engine {

/// One piece of a scene object's behaviour. The object owns it.
///
/// An exception that leaves a hook is logged with the object's path, and the frame goes on. A constructor only sets
/// defaults: the object and the authored fields are not there yet, and templates are constructed too.
class Component : public SceneElement {
public:
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// From just before `OnEnable` until just before `OnDisable`.
    bool IsActiveAndEnabled() const { return m_live; }
    bool HasStarted() const { return m_started; }

    /// Runs the routine to its first wait. It ends when the object is deactivated or this component is destroyed, but
    /// not when it is only disabled. On an inactive object nothing starts, and a warning says so.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    /// Once, inside the call that first makes the object active, even when the component is disabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, later than `OnEnable` and before the first update of any kind.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only if it woke. `Ref`s to everything that is destroyed with it still work here.
    virtual void OnDestroy() {}

    /// On an active object and all below it, when it has been given another parent.
    virtual void OnParentChanged() {}
    /// On an active object, when a child has come, gone or changed its place.
    virtual void OnChildrenChanged() {}

private:
    REFLECTED(Component);
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineScheduler;
    friend class UpdateLists;

    enum class Phase { Fixed, Update, Late };
    static constexpr std::size_t PhaseCount = 3;
    static constexpr int Unlisted = -1;

    // Override these as needed. The empty ones take the component off that phase's list, so they cost nothing.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();

    bool m_enabled = true;
    bool m_awake = false;
    bool m_live = false;
    bool m_started = false;
    bool m_dying = false;
    std::array<bool, PhaseCount> m_idleIn{};
    std::array<int, PhaseCount> m_listSlots{Unlisted, Unlisted, Unlisted};
    std::vector<RoutineHandle> m_routines;
};

}  // namespace Engine
