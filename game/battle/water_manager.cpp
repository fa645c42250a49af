/*
 * Keeps the scene's water in step with one chosen preset and lets two pieces of UI change it. The
 * manager holds the current preset and listens to its OnSettingChanged. An edit writes into the
 * preset's fields first and raises that event afterwards, which brings control back to Apply to
 * update the water objects. One control steps through the list of presets, while the popup edits
 * whichever preset was current. Edits land in the preset object itself, so they are still there
 * when it is selected again.
 */
#include "game/battle/water_manager.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "framework/core/game_object_groups.h"

REFLECT(WaterSettings, Asset) {
    FIELD(m_description);
    FIELD(m_waterType);
    FIELD(m_quality);
    FIELD(m_reflections);
    FIELD(m_refractions);
    FIELD(m_skybox);
    FIELD(m_displacement);
    FIELD(m_blendEdges);
    FIELD(m_specular);
}

REFLECT(WaterManager, Component) {
    FIELD(m_water);
    FIELD(m_currentIndex);
    FIELD(m_settings);
}

REFLECT(WaterToggler, Component) {
    FIELD(m_buttonLbl);
    METHOD(ChangeWater);
}

REFLECT(PopupWaterOptions, StateBehaviour) {
    FIELD(m_groups);
    FIELD(m_myWater);
    FIELD(m_proDaytime);
    FIELD(m_water4Simple);
    FIELD(m_water4Advanced);
    FIELD(m_low);
    FIELD(m_medium);
    FIELD(m_high);
    FIELD(m_reflection);
    FIELD(m_refraction);
    FIELD(m_skybox);
    FIELD(m_displacement);
    FIELD(m_blendedges);
    FIELD(m_specular);
    METHOD(ShowClicked);
    METHOD(HideCkicked);
    METHOD(QuitClicked);
    METHOD(OnOptionChanged);
    METHOD(SetQuality);
    METHOD(MyWaterSelected);
    METHOD(ProDaylightSelected);
    METHOD(Water4SimpleSelected);
    METHOD(Water4AdvancedSelected);
}

// The stored index passes the same range check as a later change; if it is refused, there is no
// current preset.
void WaterManager::Awake() { SetCurrentSettingsIndex(m_currentIndex); }

// Null only unsubscribes, so the preset keeps no handler that points to a destroyed manager.
void WaterManager::OnDestroy() { SetCurrentSettings(nullptr); }

// Wraps once around the list at either end: with 3 presets, 3 becomes 0 and -1 becomes 2, but 7
// becomes 4 and is refused. A refused index leaves the current preset and m_currentIndex as they
// were. With an empty list every index is refused.
void WaterManager::SetCurrentSettingsIndex(int index) {
    const int count = SettingsCount();
    int wrapped = index;
    if (index >= count) wrapped = index - count;
    if (index < 0) wrapped = index + count;
    if (wrapped < 0 || wrapped >= count) {
        Log::Warning("{0} has no water preset {1}", GetGameObject().Name(), index);
        return;
    }
    m_currentIndex = wrapped;
    SetCurrentSettings(m_settings[m_currentIndex]);
}

void WaterManager::SetCurrentSettings(WaterSettings* settings) {
    // Without this, edits to the preset being left would still be applied to the scene. It also
    // keeps a single subscription when the same preset is set again.
    if (m_currentSettings) m_currentSettings->OnSettingChanged.Remove(this, &WaterManager::Apply);
    m_currentSettings = settings;
    if (!settings) return;
    settings->OnSettingChanged.Add(this, &WaterManager::Apply);
    Apply(*settings);
}

std::optional<WaterSettings::WaterType> WaterManager::WaterType() const {
    if (!m_currentSettings) return std::nullopt;
    return m_currentSettings->m_waterType;
}

void WaterManager::SetWaterType(WaterSettings::WaterType type) {
    WaterSettings* settings = m_currentSettings;
    if (!settings) return;
    settings->m_waterType = type;
    settings->OnSettingChanged(*settings);
}

// The water type's numeric value is the index into m_water, so the order of that list must match
// the enum. A type past the end of the list switches all the listed objects off and configures
// none.
void WaterManager::Apply(WaterSettings& settings) {
    const int type = static_cast<int>(settings.m_waterType);
    for (int k = 0; k < static_cast<int>(m_water.size()); ++k) {
        GameObject* water = m_water[k];
        // Comparing first means SetActive is called only on objects whose state changes.
        if (water && water->ActiveSelf() != (k == type)) water->SetActive(k == type);
    }
    GameObject* shown = type < static_cast<int>(m_water.size()) ? m_water[type].Get() : nullptr;
    if (!shown) return;
    // Inactive children are searched too, so a renderer that is switched off still gets its
    // values.
    if (auto* renderer = shown->GetComponentInChildren<Water>(Inactive::Include)) {
        renderer->Quality = settings.m_quality;
        renderer->BlendsEdges = settings.m_blendEdges;
        renderer->ReflectsSky = settings.m_skybox;
        renderer->Specular = settings.m_specular;
        renderer->Displacement = settings.m_displacement;
    }
}

void WaterToggler::Start() {
    m_waterManager = FindObjectOfType<WaterManager>();
    ShowDescription();
}

// Stepping past the last preset relies on the manager's wrap to return to the first.
void WaterToggler::ChangeWater() {
    if (!m_waterManager) return;
    m_waterManager->SetCurrentSettingsIndex(m_waterManager->CurrentSettingsIndex() + 1);
    ShowDescription();
}

void WaterToggler::ShowDescription() {
    if (!m_waterManager || !m_buttonLbl) return;
    if (WaterSettings* settings = m_waterManager->CurrentSettings()) m_buttonLbl->SetText(settings->m_description);
}

void PopupWaterOptions::Awake() {
    StateBehaviour::Awake();
    if (m_groups) m_groups->SetCurrentGroupName("Hide");
}

// Looks the manager up on each entry and sets the toggles from its current preset; without one
// they stay as they were.
void PopupWaterOptions::Enter() {
    StateBehaviour::Enter();
    m_waterManager = FindObjectOfType<WaterManager>();
    WaterSettings* settings = m_waterManager ? m_waterManager->CurrentSettings() : nullptr;
    if (!settings) return;
    const auto set = [](Toggle* toggle, bool on) {
        if (toggle) toggle->SetIsOn(on);
    };
    using Type = WaterSettings::WaterType;
    set(m_myWater, settings->m_waterType == Type::MyWater);
    set(m_proDaytime, settings->m_waterType == Type::ProDaytime);
    set(m_water4Simple, settings->m_waterType == Type::Water4Simple);
    set(m_water4Advanced, settings->m_waterType == Type::Water4Advanced);
    set(m_low, settings->m_quality == WaterQuality::Low);
    set(m_medium, settings->m_quality == WaterQuality::Medium);
    set(m_high, settings->m_quality == WaterQuality::High);
    set(m_reflection, settings->m_reflections);
    set(m_refraction, settings->m_refractions);
    set(m_skybox, settings->m_skybox);
    set(m_displacement, settings->m_displacement);
    set(m_blendedges, settings->m_blendEdges);
    set(m_specular, settings->m_specular);
}

void PopupWaterOptions::ShowClicked() {
    if (m_groups) m_groups->SetCurrentGroupName("Show");
}

void PopupWaterOptions::HideCkicked() {
    if (m_groups) m_groups->SetCurrentGroupName("Hide");
}

void PopupWaterOptions::QuitClicked() { RequestExit("exit"); }

void PopupWaterOptions::OnOptionChanged() {
    WaterSettings* settings = m_waterManager ? m_waterManager->CurrentSettings() : nullptr;
    if (!settings) return;
    // A toggle that is not assigned leaves its field unchanged.
    const auto copy = [](Toggle* toggle, bool& field) {
        if (toggle) field = toggle->IsOn();
    };
    copy(m_reflection, settings->m_reflections);
    copy(m_refraction, settings->m_refractions);
    copy(m_skybox, settings->m_skybox);
    copy(m_displacement, settings->m_displacement);
    copy(m_blendedges, settings->m_blendEdges);
    copy(m_specular, settings->m_specular);
    // Raised once, after all the fields are written, so that listeners see the complete set.
    settings->OnSettingChanged(*settings);
}

void PopupWaterOptions::SetQuality() {
    WaterSettings* settings = m_waterManager ? m_waterManager->CurrentSettings() : nullptr;
    if (!settings) return;
    // The tests are not exclusive: if several toggles are on, the highest quality wins, and if
    // none is, the quality stays.
    if (m_low && m_low->IsOn()) settings->m_quality = WaterQuality::Low;
    if (m_medium && m_medium->IsOn()) settings->m_quality = WaterQuality::Medium;
    if (m_high && m_high->IsOn()) settings->m_quality = WaterQuality::High;
    settings->OnSettingChanged(*settings);
}

// A toggle that is off is ignored, so being switched off never selects its type.
void PopupWaterOptions::SelectType(Toggle& toggle, WaterSettings::WaterType type) {
    if (m_waterManager && toggle.IsOn()) m_waterManager->SetWaterType(type);
}

void PopupWaterOptions::MyWaterSelected(Toggle& toggle) { SelectType(toggle, WaterSettings::WaterType::MyWater); }
void PopupWaterOptions::ProDaylightSelected(Toggle& toggle) {
    SelectType(toggle, WaterSettings::WaterType::ProDaytime);
}
void PopupWaterOptions::Water4SimpleSelected(Toggle& toggle) {
    SelectType(toggle, WaterSettings::WaterType::Water4Simple);
}
void PopupWaterOptions::Water4AdvancedSelected(Toggle& toggle) {
    SelectType(toggle, WaterSettings::WaterType::Water4Advanced);
}
