#pragma once

#include "engine/core.h"
#include "engine/render/effects/water.h"
#include "framework/core/states/state_behaviour.h"

namespace Engine {
class Text;
class Toggle;
}  // namespace Engine
class GameObjectGroups;

/// One authored look of the sea: which water object shows, at what quality and with which switches. Presets are
/// shared, so a change made through the options popup lasts for the rest of the scene.
class WaterSettings final : public Asset {
public:
    enum class WaterType { MyWater, ProDaytime, Water4Simple, Water4Advanced, NumAvailable };

    /// Raised by whoever changes the fields.
    Event<WaterSettings&> OnSettingChanged;

    std::string m_description;  ///< Shown on the toggler's button.
    WaterType m_waterType = WaterType::MyWater;
    WaterQuality m_quality = WaterQuality::High;
    bool m_reflections = true;  ///< Edited by the popup; the renderer has no such switch.
    bool m_refractions = true;  ///< Edited by the popup; the renderer has no such switch.
    bool m_skybox = true;
    bool m_displacement = true;
    bool m_blendEdges = true;
    bool m_specular = true;

private:
    REFLECTED(WaterSettings);
};
REFLECT_ENUM(WaterSettings::WaterType, MyWater, ProDaytime, Water4Simple, Water4Advanced, NumAvailable);

/// Shows the water object of the selected preset and gives its renderer the preset's quality and switches.
class WaterManager final : public Component {
public:
    int CurrentSettingsIndex() const { return m_currentIndex; }
    /// Wraps by one length of the list at most.
    void SetCurrentSettingsIndex(int index);
    WaterSettings* CurrentSettings() const { return m_currentSettings; }
    void SetCurrentSettings(WaterSettings* settings);
    int SettingsCount() const { return static_cast<int>(m_settings.size()); }
    /// The current preset's; none without one.
    std::optional<WaterSettings::WaterType> WaterType() const;
    /// Changes the current preset's type, which re-applies it; nothing without a preset.
    void SetWaterType(WaterSettings::WaterType type);

private:
    REFLECTED(WaterManager);
    void Awake() override;
    void OnDestroy() override;
    void Apply(WaterSettings& settings);

    std::vector<Ref<GameObject>> m_water;  ///< By `WaterType`.
    int m_currentIndex = 3;
    std::vector<Ref<WaterSettings>> m_settings;
    Ref<WaterSettings> m_currentSettings;
};

/// A button that steps through the water presets and names the current one.
class WaterToggler final : public Component {
public:
    void ChangeWater();

private:
    REFLECTED(WaterToggler);
    void Start() override;
    void ShowDescription();

    Ref<Text> m_buttonLbl;
    Ref<WaterManager> m_waterManager;
};

/// A popup state with a toggle for every field of the current water preset.
class PopupWaterOptions final : public StateBehaviour {
public:
    void Enter() override;

    void ShowClicked();
    void HideCkicked();
    void QuitClicked();
    void OnOptionChanged();
    void SetQuality();
    void MyWaterSelected(Toggle& toggle);
    void ProDaylightSelected(Toggle& toggle);
    void Water4SimpleSelected(Toggle& toggle);
    void Water4AdvancedSelected(Toggle& toggle);

private:
    REFLECTED(PopupWaterOptions);
    void Awake() override;
    void SelectType(Toggle& toggle, WaterSettings::WaterType type);

    Ref<GameObjectGroups> m_groups;
    Ref<Toggle> m_myWater;
    Ref<Toggle> m_proDaytime;
    Ref<Toggle> m_water4Simple;
    Ref<Toggle> m_water4Advanced;
    Ref<Toggle> m_low;
    Ref<Toggle> m_medium;
    Ref<Toggle> m_high;
    Ref<Toggle> m_reflection;
    Ref<Toggle> m_refraction;
    Ref<Toggle> m_skybox;
    Ref<Toggle> m_displacement;
    Ref<Toggle> m_blendedges;
    Ref<Toggle> m_specular;
    Ref<WaterManager> m_waterManager;
};
