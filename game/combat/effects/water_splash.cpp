/*
 * Watches a body's height each frame and plays one splash per fall, in the order armed above the
 * sea, splashed, then switched off once deep.
 */
#include "game/combat/effects/water_splash.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflection/reflect.h"
#include "game/combat/projectiles/projectile.h"

REFLECT(WaterSplash, Component) {
    FIELD(m_type);
    FIELD(m_randomDelay);
    METHOD(OnResetProjectile);
}

void WaterSplash::Start() {
    m_body = GetComponent<Rigidbody>();
    m_splashMade = m_splashEnabled = false;
}

void WaterSplash::Reset() { m_splashMade = m_splashEnabled = false; }

void WaterSplash::Update() {
    const float height = GetTransform().Position().y;
    if (!m_splashEnabled) {
        m_splashEnabled = m_body && height > 0;
        // Arming takes a frame of its own, so a body that starts below the surface makes no splash
        // until it has risen above 0.
        return;
    }
    if (m_splashMade) {
        if (height < -20) GetGameObject().SetActive(false);
        return;
    }
    if (m_body && m_body->Velocity().y < 0 && height <= 0) {
        StartRoutine(Splash(m_randomDelay));
        m_splashMade = true;
    }
}

Routine WaterSplash::Splash(float randomDelay) {
    co_await Seconds(Random().Range(0.0f, randomDelay));
    // Read after the delay, so the splash appears where the body is by then, just above sea level.
    Vector3 position = GetTransform().Position();
    position.y = 0.2f;
    EffectsManager::Instance().Play(m_type, position);
}
