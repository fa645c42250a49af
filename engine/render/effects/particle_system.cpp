/*
 * Emits particles, moves them and hands each system's particles to the draw list as instances of
 * one mesh. Playing, stopping, clearing and asking walk the whole subtree, whereas simulation and
 * drawing concern one system at a time. A step ages and moves the living, drops the expired and
 * only then emits, so a new particle first moves in the step after its birth. Particles are kept
 * in world space, or in the object's space when `m_local` is set, and whatever reads their
 * position, velocity or size has to tell the two apart.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"
#include "engine/render/private/draw_list.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// A longer move in one frame is a jump, along which nothing is emitted.
constexpr float LongestStride = 50;

WorldLocal<std::vector<ParticleSystem*>> enabledSystems;
WorldLocal<std::uint64_t> playCount{0};

const FrameHook simulateParticles(FramePhase::Effects, [] {
    // Nothing in `Simulate` may enable or disable a system, as that would change the list during
    // this walk.
    for (ParticleSystem* system : *enabledSystems) system->Simulate(Time::DeltaTime());
});

}  // namespace

REFLECT(ParticleSystem, Renderer) {
    FIELD_AS(m_playOnEnable, "playOnEnable");
    FIELD_AS(m_looping, "looping");
    FIELD_AS(m_delay, "delay");
    FIELD_AS(m_duration, "duration");
    FIELD_AS(m_burst, "burst");
    FIELD_AS(m_rate, "rate");
    FIELD_AS(m_ratePerUnit, "ratePerUnit");
    FIELD_AS(m_maxParticles, "maxParticles");
    FIELD_AS(m_box, "box");
    FIELD_AS(m_direction, "direction");
    FIELD_AS(m_spread, "spread");
    FIELD_AS(m_speed, "speed");
    FIELD_AS(m_local, "local");
    FIELD_AS(m_lifetime, "lifetime");
    FIELD_AS(m_acceleration, "acceleration");
    FIELD_AS(m_drag, "drag");
    FIELD_AS(m_angle, "angle");
    FIELD_AS(m_spin, "spin");
    FIELD_AS(m_size, "size");
    FIELD_AS(m_sizeOverLife, "sizeOverLife");
    FIELD_AS(m_colorOverLife, "colorOverLife");
    FIELD_AS(m_shade, "shade");
    FIELD_AS(m_facing, "facing");
    FIELD_AS(m_stretch, "stretch");
    FIELD_AS(m_mesh, "mesh");
    FIELD_AS(m_meshScale, "meshScale");
    FIELD_AS(m_nearFade, "nearFade");
    METHOD(Play);
    METHOD(Stop);
}

// Pools ask every playing effect in every frame, so this walk allocates nothing.
template <class Visit>
void ParticleSystem::ForEachSystem(const Transform& root, Visit visit) {
    const GameObject& object = root.GetGameObject();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (auto* system = Cast<ParticleSystem>(&object.ComponentAt(i))) visit(*system);
    }
    for (int i = 0; i < root.ChildCount(); ++i) ForEachSystem(root.Child(i), visit);
}

void ParticleSystem::Play() {
    ForEachSystem(GetTransform(), [](ParticleSystem& system) {
        // The walk reaches disabled systems too. Beginning one would set `m_emitting` with no
        // simulation to end it, and `IsPlaying` would stay true.
        if (system.IsActiveAndEnabled()) system.Begin();
    });
}

void ParticleSystem::Stop() {
    ForEachSystem(GetTransform(), [](ParticleSystem& system) { system.m_emitting = false; });
}

void ParticleSystem::Clear() {
    ForEachSystem(GetTransform(), [](ParticleSystem& system) { system.m_particles.clear(); });
}

bool ParticleSystem::IsPlaying() const {
    bool playing = false;
    ForEachSystem(GetTransform(),
                  [&](ParticleSystem& system) { playing |= system.m_emitting || !system.m_particles.empty(); });
    return playing;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    enabledSystems->push_back(this);
    if (m_playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    std::erase(*enabledSystems, this);
    m_emitting = false;
    m_particles.clear();
}

// Nothing is emitted before the next `Simulate`, so an effect can be activated first and placed afterwards.
void ParticleSystem::Begin() {
    // The count rises with every start, so systems started in the same frame get different seeds.
    m_random.Seed(++*playCount);
    m_emitting = true;
    // The delay is time below zero: with 0.5 the clock starts at -0.5, and `Emit` holds back until
    // it reaches 0.
    m_time = -m_delay;
    m_nextBurst = 0;
    m_owed = 0;
    // Without this, the way from where the last play ended would be filled with particles.
    m_lastPosition.reset();
}

void ParticleSystem::Simulate(float seconds) {
    // While time stands still, nothing moves and nothing is emitted.
    if (seconds <= 0) return;
    // The exponential makes drag independent of the frame rate: two half steps multiply to the
    // same factor as a whole one. A drag of 1 over 0.5 seconds keeps about 0.61.
    const float kept = std::exp(-m_drag * seconds);
    // The acceleration is given along the world's axes, so for local particles it is turned into
    // the object's, where their velocities are.
    const Vector3 gained =
        (m_local ? GetTransform().InverseTransformDirection(m_acceleration) : m_acceleration) * seconds;
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        // Particles of a larger object also fall faster in proportion, so the effect keeps its
        // form. The scale of local ones stays 1.
        particle.velocity = particle.velocity * kept + gained * particle.scale;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    // Removing the expired before emitting makes room for new ones under `m_maxParticles`.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (m_emitting) Emit(seconds);
}

void ParticleSystem::Emit(float seconds) {
    const Vector3 position = GetTransform().Position();
    Vector3 back = m_lastPosition.value_or(position) - position;
    // Written as a negation so that a length that is not a number also counts as a jump.
    if (!(Length(back) <= LongestStride)) back = {};
    // Kept up to date during the delay as well, or the way moved before the start would be emitted
    // at once.
    m_lastPosition = position;

    // Only the part of the step after the delay counts: a step of 0.3 from -0.1 emits for 0.2
    // seconds.
    const float before = std::max(m_time, 0.0f);
    m_time += seconds;
    if (m_time < 0) return;
    // At most one burst happens per step. The next is due one duration after this one was due, not
    // after it happened, so lateness does not add up: one due at 1 and fired at 1.02 is followed
    // by one at 2.
    if (m_time >= m_nextBurst) {
        for (int i = 0; i < m_burst; ++i) Spawn({});
        m_nextBurst = m_looping ? m_nextBurst + m_duration : Infinity;
    }

    // The fraction is carried over: 10 per second in steps of 0.25 owe 2.5, which spawns 2 and
    // then 3. Without looping, time past the duration does not count.
    m_owed += m_rate * ((m_looping ? m_time : std::min(m_time, m_duration)) - before) + m_ratePerUnit * Length(back);
    const int count = FloorToInt(m_owed);
    m_owed -= count;
    // Spreads the particles over the way since the last step, the farthest back first: four get
    // 3/4, 1/2, 1/4 and 0 of it. If the maximum cuts the number, the stretch nearest the object is
    // filled.
    for (int i = std::min(count, m_maxParticles); i-- > 0;) Spawn(back * (static_cast<float>(i) / count));
    m_emitting = m_looping || m_time < m_duration;
}

void ParticleSystem::Spawn(const Vector3& offset) {
    // A particle that finds no room is dropped, not put off.
    if (ParticleCount() >= m_maxParticles) return;
    const Quaternion around = AngleAxis(Draw({0, 360}), Axis::Forward);
    // Read from the right: forward is tilted by the spread, turned by a random angle about the
    // axis, and then aimed along the direction. A spread from 30 to 30 gives the surface of a
    // cone.
    const Vector3 direction = LookRotation(m_direction) * around * Euler(Draw(m_spread), 0, 0) * Axis::Forward;
    // The braces fix the order of the draws, so a draw added in between changes all that follow
    // for the same seed. The floor on the lifetime keeps age over lifetime from dividing by 0.
    Particle particle{
        .position = m_box * (Vector3{m_random.Value(), m_random.Value(), m_random.Value()} - 0.5f),
        .velocity = direction * Draw(m_speed),
        .axis = m_random.OnUnitSphere(),
        .lifetime = std::max(Draw(m_lifetime), MinLength),
        .size = Draw(m_size),
        .angle = Draw(m_angle),
        .spin = Draw(m_spin),
        .shade = Draw(m_shade),
    };
    // Local particles stay as drawn and ignore the offset. For the others the object's pose and
    // scale are applied once, so later changes to the object do not reach them.
    if (!m_local) {
        const Matrix4& toWorld = GetTransform().LocalToWorld();
        particle.position = MultiplyPoint(toWorld, particle.position) + offset;
        particle.velocity = MultiplyVector(toWorld, particle.velocity);
        // Measured on the x axis alone: an object scaled by (2, 1, 1) counts as 2.
        particle.scale = Length(Vector3(toWorld[0]));
    }
    m_particles.push_back(particle);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return m_local ? GetTransform().TransformPoint(particle.position) : particle.position;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // Local particles follow the object's present scale, the others that of their birth.
    const float scale = m_local ? Length(Vector3(GetTransform().LocalToWorld()[0])) : particle.scale;
    return particle.size * scale * m_sizeOverLife.Evaluate(particle.age / particle.lifetime);
}

Bounds ParticleSystem::WorldBounds() const {
    // Starts from a real position, since an empty box at the origin would stretch the bounds all
    // the way there.
    Bounds bounds{m_particles.empty() ? GetTransform().Position() : WorldPosition(m_particles.front()), {}};
    for (const Particle& particle : m_particles) {
        // The streak is added on all axes, whichever way the particle flies.
        const float streak = m_facing == Facing::Velocity ? Length(particle.velocity) * m_stretch : 0;
        bounds.Encapsulate(Bounds{WorldPosition(particle), Vector3(SizeOf(particle) + streak)});
    }
    return bounds;
}

Matrix4 ParticleSystem::PoseOf(const Particle& particle, const Quaternion& view) const {
    const Vector3 position = WorldPosition(particle);
    const Vector3 size(SizeOf(particle));
    // A mesh turns about its own random axis, and `m_facing` has no say in its pose.
    if (m_mesh) return Compose(position, AngleAxis(particle.angle, particle.axis), size * m_meshScale);
    if (m_facing != Facing::Velocity) {
        const Quaternion plane = m_facing == Facing::Up ? Euler(90, 0, 0) : view;
        return Compose(position, plane * AngleAxis(particle.angle, Axis::Forward), size);
    }
    const Vector3 velocity = m_local ? GetTransform().TransformDirection(particle.velocity) : particle.velocity;
    // Only the motion across the view counts, so a particle flying straight at the camera is not
    // drawn out.
    const Vector2 seen = Inverse(view) * velocity;
    // Turns the square's up axis along the motion: (1, 0), to the right, gives -90 degrees.
    const Quaternion along = AngleAxis(std::atan2(-seen.x, seen.y) * RadToDeg, Axis::Forward);
    return Compose(position, view * along, size + Axis::Up * (Length(seen) * m_stretch));
}

void ParticleSystem::Submit(DrawList& list) {
    if (m_particles.empty()) return;
    const Bounds bounds = WorldBounds();
    if (!list.Sees(bounds)) return;
    std::vector<DrawInstance>& instances = list.Scratch();
    for (const Particle& particle : m_particles) {
        const Color color = m_colorOverLife.Evaluate(particle.age / particle.lifetime);
        float alpha = color.a;
        // With a fade from 2 to 6, a particle 4 metres away keeps half its alpha.
        if (m_nearFade.y > 0)
            alpha *= InverseLerp(m_nearFade.x, m_nearFade.y, Distance(WorldPosition(particle), list.Eye()));
        if (alpha <= 0) continue;
        // The alpha is set after the shade is applied, so the shade changes brightness and not
        // opacity.
        instances.push_back({(color * particle.shade).WithAlpha(alpha), PoseOf(particle, list.ViewRotation())});
    }
    list.Add({m_mesh ? m_mesh.Get() : &SharedShape(Mesh::Shape::Quad), SharedMaterial()}, bounds.center, instances);
}

}  // namespace Engine
