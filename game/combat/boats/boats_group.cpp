/*
 * Sets up a flock in one pass on waking: targets first, then boats, then the link that gives each
 * boat the whole list of targets to roam between. Targets and boats are either created at random
 * points in the box collider or, when their count is zero, gathered from the children already
 * placed.
 */
#include "game/combat/boats/boats_group.h"

#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"

REFLECT(BoatsGroup, Component) {
    FIELD(m_boatPrefabs);
    FIELD(m_numBoats);
    FIELD(m_numTargets);
}

void BoatsGroup::Awake() {
    const auto* area = GetComponent<BoxCollider>();
    // Without a collider every point is the group's own position, so the flock still forms, all in
    // one spot.
    const auto randomPoint = [&] { return area ? ExtensionMethods::Random(*area) : GetTransform().Position(); };
    if (!area) Log::Error("{0}: a flock of boats needs a box collider for its area", GetGameObject().Name());

    m_targets.clear();
    if (m_numTargets != 0) {
        for (int i = 0; i < m_numTargets; ++i) {
            auto& target = GameObject::Create("target", &GetTransform());
            target.GetTransform().SetPosition(randomPoint());
            m_targets.push_back(&target.AddComponent<Boids::BoidTarget>());
        }
    } else {
        for (Boids::BoidTarget* target : GetComponentsInChildren<Boids::BoidTarget>()) m_targets.push_back(target);
        // The count is brought into line with what was found.
        m_numTargets = CountOf(m_targets);
    }

    m_boats.clear();
    std::vector<Boids::Boid*> templates;
    for (Boids::Boid* boat : m_boatPrefabs) {
        // Empty entries are dropped here so that the random index below always lands on a real
        // prefab. If none remain, the loop makes no boats.
        if (boat) templates.push_back(boat);
    }
    if (m_numBoats > 0) {
        for (int i = 0; i < m_numBoats && !templates.empty(); ++i) {
            const Vector3 point = randomPoint();
            Boids::Boid& chosen = *templates[Engine::Random().Range(0, CountOf(templates))];
            Boids::Boid& boat = Instantiate(chosen);
            boat.GetTransform().SetParent(&GetTransform());
            boat.GetTransform().SetPosition(point);
            boat.GetTransform().SetRotation(AngleAxis(static_cast<float>(Engine::Random().Range(0, 360)), Axis::Up));
            m_boats.push_back(&boat);
        }
    } else {
        for (Boids::Boid* boat : GetComponentsInChildren<Boids::Boid>()) m_boats.push_back(boat);
        m_numBoats = CountOf(m_boats);
    }

    for (Boids::Boid* boat : m_boats) {
        auto* wander = boat->GetComponent<Boids::RandomTarget>();
        // A boat that already has the component keeps it, and only its target list is replaced.
        if (!wander) wander = &boat->GetGameObject().AddComponent<Boids::RandomTarget>();
        wander->Targets = m_targets;
    }
}
