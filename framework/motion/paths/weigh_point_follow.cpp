/*
 * Steers agents round a route one active point at a time, and records the same steering in advance
 * as a preview. Reset or a jump to a snapshot picks the active point, without which Move does
 * nothing; each Move then steers towards it and, once inside, finishes or takes the next.
 * PathPoints drives an agent of its own through Reset and Move, and the length, the duration and
 * the snapshots' poses are read from that recording. It is kept until GeneratePath clears it, so a
 * later change to the route does not show before then.
 */
#include "framework/motion/paths/weigh_point_follow.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/motion/steering/locomotion_utils.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

namespace {
constexpr int MaxPreviewSteps = 2500;
}

REFLECT(WeighPointFollow, FollowScript) {
    FIELD(m_group);
    FIELD(m_snapshots);
    FIELD(m_showDebugFollower);
    FIELD(m_pathDt);
    FIELD(m_startPoint);
}

void WeighPointFollow::Check(ContentCheck& check) const {
    FollowScript::Check(check);
    // Without settings there is no preview to judge, and a group of too few points is reported by
    // its own Check.
    if (!Settings() || !Group() || Group()->PathPoints().size() < 2) return;
    if (!StartPoint()) return check.Problem("the route has no such start point");
    // A run that stops at the limit holds 2501 records, as the last state is added after the loop.
    // With the default step of 0.25 seconds that is a little over 625 seconds.
    if (CountOf(PathPoints()) > MaxPreviewSteps) {
        check.Problem("an agent does not get round this route in {0:0} seconds; it may be circling a point",
                      Duration());
    }
    for (const PathSnapshot& snapshot : m_snapshots) {
        if (snapshot.ScrubValue < 0 || snapshot.ScrubValue >= Duration()) {
            check.Problem("a snapshot at {0} seconds lies off a route of {1} seconds", snapshot.ScrubValue, Duration());
        }
    }
}

WeighPointGroup* WeighPointFollow::Group() const {
    if (!m_group) m_group = GetComponentInChildren<WeighPointGroup>(Inactive::SkipBelow);
    return m_group;
}

PathPoint* WeighPointFollow::StartPoint() const {
    if (!Group()) return nullptr;
    return m_startPoint < 0 ? Group()->StartPoint() : Group()->PointAt(m_startPoint);
}

void WeighPointFollow::Reset(LocomotionData& data) { Reset(data, m_delay); }

void WeighPointFollow::Move(LocomotionData& data, float dt) { Move(data, dt, m_delay); }

void WeighPointFollow::Reset(LocomotionData& data, float& delay) const {
    Vector3 velocity;
    if (const PathPoint* start = StartPoint()) {
        data.Agent->SetPosition(start->position());
        data.Agent->SetForward(start->forward());
        data.ActivePoint = Group()->GetNextWeighPoint(start);
        // Comes after SetForward, so that the velocity points the way the agent now faces.
        if (Settings()) velocity = data.Agent->forward() * Settings()->DefaultSpeed() * start->speedMultiplier();
    }
    Launch(data, velocity);
    delay = 0;
}

// With a start delay the agent is launched at rest, and Steer gives it a velocity when the delay
// has run out.
void WeighPointFollow::Launch(LocomotionData& data, const Vector3& velocity) const {
    data.Velocity = StartDelay() <= 0 ? velocity : Vector3();
    data.CurrentSpeed = Engine::Length(data.Velocity);
    data.FinalDestination = false;
    data.Finished = false;
}

void WeighPointFollow::Move(LocomotionData& data, float dt, float& delay) const {
    const auto* active = Cast<PathPoint>(data.ActivePoint);
    if (!active || !Group()) return;
    if (Settings()) Steer(data, *active, dt, delay);

    if (!active->IsInside(data.Agent->position())) return;
    if (EndsAt(*active)) {
        data.Finished = true;
    } else {
        data.ActivePoint = Group()->GetNextWeighPoint(active);
        // For an agent that set out from the group's start, this is the last point of the lap,
        // because Reset aims at the one after it.
        if (active == Group()->StartPoint()) ++data.Laps;
    }
}

void WeighPointFollow::Steer(LocomotionData& data, const PathPoint& active, float dt, float& delay) const {
    data.FinalDestination = EndsAt(active);
    data.DesiredDestination = active.position();
    // The three cases are under way, setting off and waiting. With a delay of 1 second and steps
    // of 0.25, the first three calls wait, and the fourth brings `delay` to 1 and sets off.
    if (delay >= StartDelay()) {
        // This scales the caller's value in place, so the caller sets it again before each Move;
        // otherwise the multiplier would be applied twice.
        data.DesiredSpeed *= active.speedMultiplier();
    } else if ((delay += dt) >= StartDelay()) {
        // After a delay it sets off slowly: the multiplier alone is its speed.
        data.Velocity = data.Agent->forward() * Require(StartPoint()).speedMultiplier();
        data.DesiredSpeed = data.CurrentSpeed = Engine::Length(data.Velocity);
    } else {
        data.DesiredSpeed = 0;
    }
    LocomotionUtils::MoveTo(*data.Agent, data, dt);
}

// Snapshots

const std::vector<PathSnapshot>& WeighPointFollow::Snapshots() {
    if (!m_snapshotsTaken) UpdateSnapshots();
    return m_snapshots;
}

Vector3 WeighPointFollow::GetSnapshotPosition(int index) {
    return HasIndex(m_snapshots, index) ? Snapshots()[index].position : Require(Require(Group()).PointAt(0)).position();
}

void WeighPointFollow::JumpToSnapshot(int index, LocomotionData& data) {
    if (!HasIndex(m_snapshots, index)) return Reset(data);
    JumpToSnapshot(Snapshots()[index], data);
}

void WeighPointFollow::JumpToSnapshot(std::string_view id, LocomotionData& data) {
    // An empty id finds nothing, rather than the first snapshot without a name.
    const auto* named = FindIf(Snapshots(), [id](const PathSnapshot& each) { return !id.empty() && each.id == id; });
    if (!named) return Reset(data);
    JumpToSnapshot(*named, data);
}

void WeighPointFollow::JumpToSnapshot(const PathSnapshot& snapshot, LocomotionData& data) {
    // The agent goes on to the end of the leg that the snapshot lies on. With no leg it keeps its
    // place and loses its velocity.
    PathPoint* next = Require(Group()).GetNextPathPoint(snapshot.position);
    if (next) {
        data.ActivePoint = next;
        data.Agent->SetPosition(snapshot.position);
        data.Agent->SetForward(snapshot.direction);
    }
    Launch(data, next ? snapshot.velocity : Vector3());
    m_delay = 0;
}

void WeighPointFollow::UpdateSnapshot(PathSnapshot& snapshot) const {
    snapshot.position = GetPathPoint(snapshot.ScrubValue, snapshot.direction, snapshot.velocity);
}

void WeighPointFollow::UpdateSnapshots() {
    m_snapshotsTaken = true;
    for (PathSnapshot& snapshot : m_snapshots) UpdateSnapshot(snapshot);
}

void WeighPointFollow::TakeSnapshot() {
    GeneratePath();
    UpdateSnapshot(m_snapshots.emplace_back(PathSnapshot{.ScrubValue = *PathScrub}));
}

// The preview

const std::vector<PathPoint>& WeighPointFollow::GeneratePath() {
    m_preview.clear();
    return PathPoints();
}

const std::vector<PathPoint>& WeighPointFollow::PathPoints() const {
    if (!m_preview.empty() || !Settings()) return m_preview;
    LocomotionAgent agent;
    LocomotionData data{.Agent = &agent, .Settings = Settings()};
    float delay = 0;
    Reset(data, delay);
    // Each record is the state before a step. A loop never finishes, so one lap ends the run too,
    // and the limit ends one that gets nowhere.
    while (!data.Finished && data.Laps == 0 && CountOf(m_preview) < MaxPreviewSteps) {
        m_preview.emplace_back(data);
        data.DesiredSpeed = Settings()->DefaultSpeed();
        Move(data, m_pathDt, delay);
    }
    m_preview.emplace_back(data);
    return m_preview;
}

float WeighPointFollow::Length() const {
    // The step that finishes the route is not counted.
    const std::vector<PathPoint>& points = PathPoints();
    float length = 0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        length += Distance(points[i - 1].position(), points[i].position());
    return length;
}

Vector3 WeighPointFollow::GetPathPoint(float time, Vector3& dir, Vector3& vel) const {
    const std::vector<PathPoint>& points = PathPoints();
    const int count = CountOf(points);
    if (count < 2) return dir = vel = {};

    // With steps of 0.25 seconds, 1.1 seconds is 4.4 steps: record 4, and 0.4 of the way to record
    // 5. On a loop of 40 records, 10.1 seconds is 40.4 steps, which gives record 0 and the same
    // 0.4.
    const float steps = std::max(0.0f, time / m_pathDt);
    const bool loops = m_mode == TweenMode::Loop;
    // A loop wraps the step and keeps its fraction, so that a time of many laps still falls between two recorded
    // steps; a route that ends holds at its end, on the heading of its last step.
    const int i = loops ? ToInt(steps) % count : std::min(ToInt(steps), count - 1);
    const bool pastEnd = !loops && i == count - 1;
    const float f = pastEnd ? 0 : steps - std::floor(steps);
    // The end has no later record, so the one before is taken, and the sign is turned to keep
    // `dir` pointing forwards.
    const PathPoint& other = points[pastEnd ? i - 1 : (i + 1) % count];
    dir = (other.position() - points[i].position()) * (pastEnd ? -1.0f : 1.0f);
    vel = Lerp(points[i].velocity(), other.velocity(), f);
    return points[i].position() + dir * f;
}

void WeighPointFollow::DrawGizmos(Gizmos& gizmos) {
    if (!InteractionStateProvider::IsSelected(*this) || !Group()) return;
    const std::vector<PathPoint>& points = PathPoints();
    gizmos.Tint = Group()->DebugColor();
    for (std::size_t i = 1; i < points.size(); ++i) {
        gizmos.Line(points[i - 1].position() + Axis::Up, points[i].position() + Axis::Up);
    }

    PathSnapshot agent;
    gizmos.Tint = Color::Red;
    // One box for each second of the preview, so their spacing shows the speed.
    for (; agent.ScrubValue < Duration(); ++agent.ScrubValue) {
        UpdateSnapshot(agent);
        gizmos.Box(agent.position + Axis::Up, Vector3(0.5f));
    }
    if (!m_showDebugFollower) return;

    constexpr Vector3 ShipSize(8, 10, 28);
    // The number counts from 1, so 0 becomes -1, which is no index and adds nothing. With 2, a
    // second snapshot at 12 seconds and a scrub of 3, the agent is shown at 15.
    const int from = *ScrubStartSnapshot - 1;
    agent.ScrubValue = *PathScrub + (HasIndex(m_snapshots, from) ? m_snapshots[from].ScrubValue : 0);
    UpdateSnapshot(agent);
    if (agent.IsTaken()) agent.Draw(gizmos, ShipSize, {0, 0, 1, 0.5f});
    gizmos.Tint = Color::Yellow;
    gizmos.Line(agent.position, agent.position + Normalized(agent.direction) * Engine::Length(agent.velocity) * 10.0f);
    for (const PathSnapshot& snapshot : Snapshots()) snapshot.Draw(gizmos, ShipSize, {0, 1, 1, 0.5f});
}
