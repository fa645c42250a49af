/*
 * Holds the amounts, flags and alpha of a price for widgets to bind to, and fills them from a
 * source or with test figures.
 */
#include "framework/ui/currencies_view_model.h"

#include "engine/reflection/reflect.h"

REFLECT(CurrenciesViewModel, Kestrune::DataStore) {
    FIELD(m_enabled);
    FIELD(m_owned);
    FIELD(m_alpha);
    FIELD(m_primaryCurrency);
    FIELD(m_secondaryCurrency);
    FIELD(m_showPrimaryCurrency);
    FIELD(m_showSecondaryCurrency);
    PROPERTY(Enabled);
    PROPERTY(Owned);
    PROPERTY(Alpha);
    PROPERTY(PrimaryCurrency);
    PROPERTY(SecondaryCurrency);
    PROPERTY(ShowPrimaryCurrency);
    PROPERTY(ShowSecondaryCurrency);
    PROPERTY(IsFree);
}

void CurrenciesViewModel::SetOwned(bool owned) {
    m_owned = owned;
    // The field is set first, so a listener that reads `Owned` back gets the new value. `SetAlpha`
    // then does its own notifying.
    NotifyPropertyChanged("Owned");
    SetAlpha(owned ? 0.25f : 1);
}

void CurrenciesViewModel::UpdateData(const BoundValue& source) {
    // This happens for any source; one without a price leaves the former amounts standing.
    SetEnabled(true);
    if (const auto* price = source.If<ICurrencyData>()) {
        SetPrimaryCurrency(price->PrimaryCurrency());
        SetSecondaryCurrency(price->SecondaryCurrency());
    }
}

void CurrenciesViewModel::CreateTestData() {
    SetPrimaryCurrency(99);
    SetSecondaryCurrency(7777);
}
