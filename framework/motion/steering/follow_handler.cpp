/*
 * Drives an object along a route by handing its `Locomotion` to the route every frame. Binding
 * fills in that state, resets the route's progress and then jumps to the snapshot if there is one,
 * and both a reset and the start of a battle repeat the jump.
 */
#include "framework/motion/steering/follow_handler.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/paths/weigh_point_follow.h"

namespace {
WorldLocal<Event<>> battleStarted;
}

REFLECT(FollowHandler, CachedBehaviour) {
    FIELD(m_auto);
    FIELD(m_follow);
    FIELD(m_snapshot);
    METHOD(SetAuto);
}

Event<>& FollowHandler::OnBattleStarted() { return *battleStarted; }

void FollowHandler::Start() {
    auto* route = Cast<WeighPointFollow>(m_follow);
    // A snapshot not yet taken is filled in before `SetPath`, because binding already jumps to it.
    if (route && m_snapshot && !m_snapshot->IsTaken()) {
        route->UpdateSnapshot(*m_snapshot);
        m_snapshot->direction.y = 0;
    }
    if (m_auto && m_follow) SetPath(*m_follow);
    OnBattleStarted().Add(this, &FollowHandler::HandleBattleStarted);
}

void FollowHandler::Update() {
    if (m_auto && IsBound()) m_follow->Move(Locomotion, Time::DeltaTime());
}

void FollowHandler::SetPath(FollowScript& toFollow) {
    m_follow = &toFollow;
    Locomotion.DesiredSpeed = Require(toFollow.Settings()).DefaultSpeed();
    Locomotion.Settings = toFollow.Settings();
    // Setting the agent is what makes `IsBound` true, so it must come before the jump at the end,
    // which does nothing while unbound.
    Locomotion.Agent = this;
    toFollow.Reset(Locomotion);
    HandleBattleStarted();
}

void FollowHandler::Reset() {
    m_auto = m_resetAutoTo.value_or(m_auto);
    if (!IsBound()) return;
    m_follow->Reset(Locomotion);
    HandleBattleStarted();
}

void FollowHandler::HandleBattleStarted() {
    auto* route = Cast<WeighPointFollow>(m_follow);
    if (route && m_snapshot && IsBound()) route->JumpToSnapshot(*m_snapshot, Locomotion);
}

void FollowHandler::DrawGizmos(Gizmos& gizmos) {
    if (m_snapshot) m_snapshot->Draw(gizmos, {5, 6, 18}, {0, 0, 1, 0.5f});
}
