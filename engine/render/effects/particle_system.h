#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/base/random.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Emits particles, moves them on scaled time and draws them. It acts together with the systems below its object, so an
/// effect of several layers is played, stopped and asked through its root.
class ParticleSystem final : public Renderer {
public:
    enum class Facing {
        Camera,
        Velocity,  ///< Towards the camera, and drawn out along its way.
        Up         ///< Lying flat.
    };

    /// Starts emitting from the beginning; particles that are alive stay.
    void Play();
    /// Ends the emitting; particles that are alive live on.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Whether anything is still to be emitted or still alive. Disabling a system stops and clears it.
    bool IsPlaying() const;

    /// Of this system alone.
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    Bounds WorldBounds() const override;

    /// Moves this system on. The frame calls it.
    void Simulate(float seconds);

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Vector3 axis;  ///< What a mesh tumbles about.
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float angle = 0;
        float spin = 0;
        float shade = 1;
        float scale = 1;  ///< Of the object when it was emitted, unless it is local.
    };

    REFLECTED(ParticleSystem);
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;

    template <class Visit>
    static void ForEachSystem(const Transform& root, Visit visit);
    void Begin();
    void Emit(float seconds);
    void Spawn(const Vector3& offset);
    float Draw(const Vector2& range) { return m_random.Range(range.x, range.y); }
    Vector3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Matrix4 PoseOf(const Particle& particle, const Quaternion& view) const;

    // When. Each pair here and below is a range that every particle draws from.
    bool m_playOnEnable = true;
    bool m_looping = false;
    float m_delay = 0;
    float m_duration = 1;
    int m_burst = 0;          ///< Particles at the start, and at that of every loop.
    float m_rate = 0;         ///< Particles per second.
    float m_ratePerUnit = 0;  ///< Particles per unit that the object moves.
    int m_maxParticles = 200;

    // Where, in the object's space.
    Vector3 m_box;  ///< The size of the box that they start in.
    Vector3 m_direction = Axis::Up;
    Vector2 m_spread;  ///< Degrees away from the direction.
    Vector2 m_speed;
    bool m_local = false;  ///< Whether they move with the object afterwards.

    // How they live.
    Vector2 m_lifetime{1, 1};
    Vector3 m_acceleration;  ///< Gravity and wind.
    float m_drag = 0;        ///< The rate at which speed is lost, per second.
    Vector2 m_angle{0, 360};
    Vector2 m_spin;  ///< Degrees per second.

    // How they look.
    Vector2 m_size{1, 1};
    Curve m_sizeOverLife = Curve::Constant(1);
    Gradient m_colorOverLife;
    Vector2 m_shade{1, 1};  ///< Multiplies the colour.
    Facing m_facing = Facing::Camera;
    float m_stretch = 0.1f;  ///< Seconds of its way that `Facing::Velocity` adds to its length.
    Ref<Mesh> m_mesh;        ///< Tumbles in place of the square.
    Vector3 m_meshScale{1, 1, 1};
    /// Metres from the camera: a particle nearer than the first is not seen, and fades in up to the second, so that
    /// an effect meant to be seen from afar does not fill the view when it happens close by. None while the second is
    /// 0.
    Vector2 m_nearFade;

    std::vector<Particle> m_particles;
    RandomGenerator m_random;
    bool m_emitting = false;
    float m_time = 0;
    float m_nextBurst = 0;
    float m_owed = 0;
    std::optional<Vector3> m_lastPosition;
};
REFLECT_ENUM(ParticleSystem::Facing, Camera, Velocity, Up);

}  // namespace Engine
