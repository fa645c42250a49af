#pragma once

#include "engine/core.h"

namespace Kestrune {
class PropertyValueManager;
}

/// A ship's ammunition: a magazine of "round_size" shots that reloads one shot every "reload_time" seconds, fed from a
/// store of "total_ammo" shots. Its numbers are the ship's live stats.
class AmmoManager final : public Component {
public:
    /// Shots do not use up the store, and the magazine is not capped by it.
    bool InfiniteAmmo() const { return m_infiniteAmmo; }
    void SetInfiniteAmmo(bool infinite) { m_infiniteAmmo = infinite; }
    /// Seconds of reload gathered, within 0 and `TotalReloadTime`.
    float ReloadProgress() const { return m_reloadProgress; }
    void SetReloadProgress(float progress) { m_reloadProgress = progress; }

    float TotalAmmo() const;
    float RoundSize() const;
    /// Seconds to fill the whole magazine.
    float TotalReloadTime() const;
    float ReloadTimePerShot() const { return TotalReloadTime() / RoundSize(); }
    int AvailableRoundSize() const;
    int AvailableShots() const;
    float ReloadProgressNormalized() const { return Clamp01(m_reloadProgress / TotalReloadTime()); }
    bool CanFire() const { return m_coolDown <= 0 && AvailableShots() > 0; }

    /// A full magazine, ready.
    void ResetAmmo() { m_reloadProgress = TotalReloadTime(); }
    /// One shot spent: from the store, unless infinite, and from the magazine; the next waits 0.1 s at least.
    void ShotFired();

private:
    REFLECTED(AmmoManager);
    void Awake() override;
    void Update() override;
    float Stat(int hash) const;

    float m_coolDown = 0;  ///< Seconds before the next shot may go.
    Ref<Kestrune::PropertyValueManager> m_properties;
    bool m_infiniteAmmo = false;
    float m_reloadProgress = 0;
};
