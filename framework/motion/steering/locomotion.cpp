/*
 * Exposes the steering settings to reflection, which also does the copying from one asset to
 * another.
 */
#include "framework/motion/steering/locomotion.h"

#include "engine/reflection/reflect.h"

REFLECT(LocomotionSettings, Asset) {
    FIELD(m_locked);
    FIELD(m_minSpeed);
    FIELD(m_maxSpeed);
    FIELD(m_defaultSpeed);
    FIELD(m_acceleration);
    FIELD(m_deceleration);
    FIELD(m_movingTurnSpeed);
    FIELD(m_standingTurnSpeed);
    FIELD(m_startAngleThreshold);
    FIELD(m_stopAngleThreshold);
    FIELD(m_turnSmoothing);
}

void LocomotionSettings::Copy(const LocomotionSettings& source) {
    // The field copy overwrites the lock too, so this asset's own value is saved first and put
    // back afterwards.
    const bool locked = m_locked;
    CopyFields(GetType(), static_cast<Object*>(this), static_cast<const Object*>(&source), {});
    m_locked = locked;
}
