/*
 * Maps a health value to a fill from 0 to 1 and lets a second image, the flash, trail behind it.
 * Calls from owners and the damage events all go through SetValue, which sets the bar and the hold
 * timer; Update then moves the flash down. Start subscribes to a destructible above it, if there
 * is one, and OnDestroy undoes that.
 */
#include "game/battle/hud/health_bar.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/widgets/timed_switches.h"
#include "game/combat/destructable.h"

REFLECT(HealthBar, Component) {
    FIELD(m_hitFlash);
    FIELD(m_slider);
    FIELD(m_health);
    FIELD_AS(MinValue, "MinValue");
    FIELD_AS(MaxValue, "MaxValue");
    FIELD(m_flashDuration);
    FIELD(m_dropSpeed);
    METHOD(SetValue);
    METHOD(SetForceValue);
}

void HealthBar::SetValue(float value) {
    const float range = MaxValue - MinValue;
    // With limits of 0 and 150 a value of 100 fills two thirds. Equal limits show an empty bar.
    m_value = range != 0 ? Clamp01((value - MinValue) / range) : 0;
    if (m_value > m_hitFlash->FillAmount()) {
        m_hitFlash->SetFillAmount(m_value);
        m_timer = 0;
    } else {
        // Each further drop starts the hold again, so quick hits are drained together.
        m_timer = m_flashDuration;
    }
    if (m_slider) m_slider->SetValue(m_value);
    if (m_health) m_health->SetFillAmount(m_value);
}

void HealthBar::SetForceValue(float value) {
    SetValue(value);
    m_timer = 0;
    // SetValue may have left the flash above the new value, so it is brought level here.
    m_hitFlash->SetFillAmount(m_value);
}

void HealthBar::Update() {
    m_timer -= Time::DeltaTime();
    const float flash = m_hitFlash->FillAmount();
    if (m_timer < 0 && flash != m_value)
        m_hitFlash->SetFillAmount(MoveTowards(flash, m_value, m_dropSpeed * Time::DeltaTime()));
}

void HealthBar::Start() {
    m_destructable = GetComponentInParent<Destructable>();
    m_autoHide = GetComponent<AutoHide>();
    if (m_destructable) {
        m_destructable->OnDamaged.Add(this, &HealthBar::HandleDamaged);
        m_destructable->OnDestroyed.Add(this, &HealthBar::HandleDestroyed);
    }
    if (m_autoHide) m_autoHide->Hide();
}

void HealthBar::OnDestroy() {
    if (m_destructable) {
        m_destructable->OnDamaged.RemoveAll(this);
        m_destructable->OnDestroyed.RemoveAll(this);
    }
}

void HealthBar::HandleDamaged(IDestructable& destructable, float, Transform*) {
    // The result lies on a scale from 0 to 1, which fits the default MinValue and MaxValue.
    SetValue(1 - destructable.NormalisedDamage());
    if (m_autoHide) m_autoHide->Show();
}

void HealthBar::HandleDestroyed(IDestructable&, Transform*) {
    SetValue(0);
    if (m_autoHide) m_autoHide->Hide();
}
