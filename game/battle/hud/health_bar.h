#pragma once

#include "engine/core.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"

class AutoHide;
class Destructable;
class IDestructable;

/// A bar of health whose flash trails a drop: it holds for a moment, then runs down to the value. On its own above a
/// destructible object it follows that object's damage.
class HealthBar final : public Component {
public:
    float MinValue = 0;  ///< Shown as empty.
    float MaxValue = 1;  ///< Shown as full.

    /// Shows a new value; a drop leaves the flash behind for a while.
    void SetValue(float value);
    /// Shows a new value at once, the flash with it.
    void SetForceValue(float value);
    /// The value shown, from 0 to 1.
    float Shown() const { return m_value; }
    float FlashFill() const { return m_hitFlash->FillAmount(); }

private:
    REFLECTED(HealthBar);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void HandleDamaged(IDestructable& destructable, float damage, Transform* damagedBy);
    void HandleDestroyed(IDestructable& destructable, Transform* destroyedBy);

    Ref<Image> m_hitFlash;
    Ref<Slider> m_slider;
    Ref<Image> m_health;
    float m_flashDuration = 0.2f;  ///< Seconds the flash holds after a drop.
    float m_dropSpeed = 1;         ///< Fill per second at which the flash catches up.
    float m_timer = 0;
    float m_value = 1;
    Ref<Destructable> m_destructable;
    Ref<AutoHide> m_autoHide;
};
