/*
 * Registers a special weapon's bindable properties and announces changes to its price, selection
 * and disabled state by property name, so that a bound screen knows what to read again.
 */
#include "game/items/weapon_item.h"

#include "engine/reflection/reflect.h"

REFLECT(WeaponItem, BaseItem) {
    FIELD(m_image);
    FIELD(m_title);
    FIELD(m_description);
    FIELD(m_prefab);
    FIELD(m_useTelescope);
    PROPERTY(Image);
    PROPERTY(Title);
    PROPERTY(Description);
    PROPERTY(UseTelescope);
    PROPERTY(Currency);
    PROPERTY(Selected);
    PROPERTY(Disabled);
    PROPERTY(ShowInfoIcon);
}

void WeaponItem::SetCurrency(std::shared_ptr<CurrenciesViewModel> currency) {
    m_currency = std::move(currency);
    NotifyPropertyChanged("Currency");
}

void WeaponItem::SetSelected(bool selected) {
    m_selected = selected;
    NotifyPropertyChanged("Selected");
    // ShowInfoIcon is computed from the selection and has no setter of its own, so its change is
    // announced here.
    NotifyPropertyChanged("ShowInfoIcon");
}

void WeaponItem::SetDisabled(bool disabled) {
    m_disabled = disabled;
    NotifyPropertyChanged("Disabled");
}

void WeaponItem::UpdateData(const BoundValue&) {
    // A new model replaces the old one on each call. With PremiumType::None it stays as
    // constructed but is still set, so Currency is announced either way.
    auto model = std::make_shared<CurrenciesViewModel>();
    const PremiumType method = PaymentMethod();
    if (method != PremiumType::None) {
        model->SetPrimaryCurrency(PrimaryCurrency());
        model->SetSecondaryCurrency(SecondaryCurrency());
        model->SetShowPrimaryCurrency(method == PremiumType::Both || method == PremiumType::Primary);
        model->SetShowSecondaryCurrency(method == PremiumType::Both || method == PremiumType::Secondary);
    }
    SetCurrency(std::move(model));
}
