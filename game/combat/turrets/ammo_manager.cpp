/*
 * Works out how many shots are ready from a single number, the seconds of reload gathered. Time
 * adds to it and each shot takes away one shot's worth, while a separate short cooldown spaces the
 * shots. Stats are looked up at each call, so a changed stat takes effect at once.
 */
#include "game/combat/turrets/ammo_manager.h"

#include "engine/reflection/reflect.h"
#include "game/items/property_names.h"

REFLECT(AmmoManager, Component) {
    PROPERTY(InfiniteAmmo);
    PROPERTY(ReloadProgress);
    PROPERTY(TotalAmmo);
    PROPERTY(AvailableShots);
    PROPERTY(AvailableRoundSize);
    PROPERTY(ReloadProgressNormalized);
    PROPERTY(CanFire);
    METHOD(ResetAmmo);
    METHOD(ShotFired);
}

void AmmoManager::Awake() {
    m_properties = GetComponent<Kestrune::PropertyValueManager>();
    // Without a stat for the store there is nothing to count down, so the supply is unlimited.
    if (!m_properties || !(*m_properties)[PropertyNames::c_total_ammo]) m_infiniteAmmo = true;
}

void AmmoManager::Update() {
    const float dt = Time::DeltaTime();
    m_reloadProgress += dt;
    m_coolDown -= dt;
    // Clamping each frame also trims the progress when a stat change shortens the total.
    m_reloadProgress = Clamp(m_reloadProgress, 0, TotalReloadTime());
}

float AmmoManager::Stat(int hash) const {
    const Kestrune::PropertyValue* value = m_properties ? (*m_properties)[hash] : nullptr;
    return value ? value->Value : 0;
}

float AmmoManager::TotalAmmo() const { return Stat(PropertyNames::c_total_ammo); }
float AmmoManager::RoundSize() const { return Stat(PropertyNames::c_round_size); }
float AmmoManager::TotalReloadTime() const { return Stat(PropertyNames::c_reload_time) * RoundSize(); }

int AmmoManager::AvailableRoundSize() const {
    return static_cast<int>(m_infiniteAmmo ? RoundSize() : std::min(RoundSize(), TotalAmmo()));
}

int AmmoManager::AvailableShots() const {
    // A full magazine offers every round, even where the division rounds just below a whole number.
    if (m_reloadProgress >= TotalReloadTime()) return std::max(AvailableRoundSize(), 0);
    // At 2 s per shot and a round size of 5, 7 s gathered gives 3.5, so 3 shots; a store of 2
    // lowers that to 2. The inner `max` keeps the upper bound from falling below 0, which `clamp`
    // requires.
    const int shots = static_cast<int>(m_reloadProgress / (TotalReloadTime() / RoundSize()));
    return std::clamp(shots, 0, std::max(AvailableRoundSize(), 0));
}

void AmmoManager::ShotFired() {
    if (!m_infiniteAmmo && m_properties) {
        if (Kestrune::PropertyValue* store = (*m_properties)[PropertyNames::c_total_ammo]) store->Value -= 1;
    }
    m_coolDown = 0.1f;
    // Part of a reload is kept: in that example 7 s becomes 5 s, leaving 2 shots and half of a
    // third.
    m_reloadProgress -= TotalReloadTime() / RoundSize();
}
