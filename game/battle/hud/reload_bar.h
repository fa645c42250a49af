#pragma once

#include "engine/core.h"
#include "engine/ui/graphics/image.h"
#include "framework/ui/localisation/label.h"

class AmmoManager;

/// The reload gauge: a slice that fills as the magazine reloads, the shots at hand and whether it is full.
class ReloadBar final : public Component {
public:
    AmmoManager* Ammo() const { return m_ammo.Get(); }
    /// Also makes the labels show again on the next frame.
    void SetAmmo(AmmoManager* ammo) {
        m_ammo = ammo;
        m_availableAmmo = -1;
        m_availableRoundSize = -1;
    }

private:
    REFLECTED(ReloadBar);
    void Update() override;

    float m_minSliceValue = 0.087f;  ///< Fill with nothing reloaded.
    float m_maxSliceValue = 0.898f;  ///< Fill with the magazine full.
    Ref<Image> m_fillImage;
    Ref<Kestrune::Label> m_upperLbl;
    Ref<Kestrune::Label> m_lowerLbl;
    Ref<AmmoManager> m_ammo;
    int m_availableAmmo = -1;
    int m_availableRoundSize = -1;
};
