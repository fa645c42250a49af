#pragma once

#include "game/items/base_item.h"

/// A special weapon chosen before a battle: a different shot for the turret. The choice screen binds to it directly.
class WeaponItem final : public BaseItem, public Kestrune::IDataStore, public Kestrune::IDataCreator {
public:
    bool InfoWatched = false;  ///< The player has seen its info page.

    Sprite* Image() const { return m_image; }
    void SetImage(Sprite* image) { m_image = image; }
    /// In the current language, each time it is read.
    std::string Title() const { return m_title.Text(); }
    std::string Description() const { return m_description.Text(); }
    /// The template of the shot that the turret fires while the weapon is active.
    GameObject* Prefab() const { return m_prefab; }
    bool UseTelescope() const { return m_useTelescope; }

    const std::shared_ptr<CurrenciesViewModel>& Currency() const { return m_currency; }
    void SetCurrency(std::shared_ptr<CurrenciesViewModel> currency);
    bool Selected() const { return m_selected; }
    /// Notifies "Selected", then "ShowInfoIcon".
    void SetSelected(bool selected);
    bool Disabled() const { return m_disabled; }
    void SetDisabled(bool disabled);
    /// Selected, and not free.
    bool ShowInfoIcon() const { return m_selected && m_currency && !m_currency->IsFree(); }

    /// Rebuilds the price; the source is not used.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}

private:
    REFLECTED(WeaponItem);

    Ref<Sprite> m_image;
    LocalisationId m_title;
    LocalisationId m_description;
    Ref<GameObject> m_prefab;
    bool m_useTelescope = false;
    std::shared_ptr<CurrenciesViewModel> m_currency;
    bool m_selected = false;
    bool m_disabled = false;
};
