#pragma once

#include "framework/ui/binding/data_store.h"

/// The role of whatever has a price to show, such as an item or a set of property values.
class ICurrencyData {
public:
    virtual ~ICurrencyData() = default;

    virtual int PrimaryCurrency() const = 0;
    virtual int SecondaryCurrency() const = 0;
};

/// A balance, a price or a reward, in gems (the primary currency) and gold (the secondary).
class CurrenciesViewModel final : public Kestrune::DataStore, public Kestrune::IDataCreator {
public:
    NOTIFYING(bool, Enabled, m_enabled);
    NOTIFYING(float, Alpha, m_alpha);
    NOTIFYING(int, PrimaryCurrency, m_primaryCurrency);
    NOTIFYING(int, SecondaryCurrency, m_secondaryCurrency);
    NOTIFYING(bool, ShowPrimaryCurrency, m_showPrimaryCurrency);
    NOTIFYING(bool, ShowSecondaryCurrency, m_showSecondaryCurrency);

    bool Owned() const { return m_owned; }
    /// Also sets `Alpha`: the price of what is owned is faint.
    void SetOwned(bool owned);
    bool IsFree() const { return m_primaryCurrency <= 0 && m_secondaryCurrency <= 0; }

    /// Enables it, and takes the amounts of a source that is `ICurrencyData`.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override;

private:
    REFLECTED(CurrenciesViewModel);

    bool m_owned = false;
};
