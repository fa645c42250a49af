#pragma once

#include "framework/ui/binding/data_store.h"
#include "framework/ui/currencies_view_model.h"
#include "game/items/item_types.h"
#include "game/views/battle_view_model.h"

/// The player's state that the screens show while the game runs. The balances and the sails live here; the game
/// manager saves them from here and loads them back.
class UIGlobalDataStore final : public Kestrune::DataStoreObject, public IObservableListHolder {
public:
    NOTIFYING(std::string, PlayerName, m_playerName);
    NOTIFYING(std::string, ShipClass, m_shipClass);
    NOTIFYING(std::string, ShipTier, m_shipTier);
    NOTIFYING(int, ShipRating, m_shipRating, 0);
    NOTIFYING(int, NumSails, m_numSails, 10);
    NOTIFYING(int, FullRepairCost, m_fullRepairCost, 2);
    NOTIFYING(bool, FreeRepair, m_freeRepair, false);
    NOTIFYING(int, AdvertRepairQuantity, m_advertRepairQuantity, 3);
    NOTIFYING(int, InviteRepairQuantity, m_inviteRepairQuantity, 2);
    /// Progress of the sail under repair, 0 to 1; 0 when none is.
    NOTIFYING(float, NormalisedRepairTime, m_normalisedRepairTime, 0);
    /// The balances: gems are the primary currency, gold the secondary. Made with the store, never replaced.
    NOTIFYING(std::shared_ptr<CurrenciesViewModel>, CurrencyData, m_currencyData,
              std::make_shared<CurrenciesViewModel>());
    NOTIFYING(std::optional<std::string>, NavBarTitleA, m_navBarTitleA);
    NOTIFYING(std::optional<std::string>, NavBarTitleB, m_navBarTitleB);
    NOTIFYING(int, PlayerRank, m_rank, 0);
    NOTIFYING(float, RankProgress, m_rankProgress, 0);
    NOTIFYING(int, RankPoints, m_rankPoints, 0);
    NOTIFYING(bool, AllowAdvert, m_allowAdvert, false);
    /// The player's tier: hulls of a higher tier stay locked.
    NOTIFYING(ItemTier, Tier, m_tier, ItemTier::Any);
    NOTIFYING(ItemTier, FocusTier, m_focusTier, ItemTier::Any);
    NOTIFYING(bool, SocialAuthenticated, m_socialAuthenticated, false);
    /// The battle being played or last played. Made with the store, never replaced.
    NOTIFYING(std::shared_ptr<BattleViewModel>, LastBattle, m_lastBattle, std::make_shared<BattleViewModel>());

    bool Vip() const { return m_vip; }
    /// Also announces `MaxSails`, which the bonus sails change.
    void SetVip(bool vip);
    /// The capacity, with the bonus sails while `Vip` is set. It is never stored.
    int MaxSails() const { return m_vip ? m_maxSails + m_vipSails : m_maxSails; }
    /// Only announces the capacity: the value given is ignored.
    void SetMaxSails(int);

    /// Heard by the battle display while it is active.
    Event<bool> OnForceTeleScope;
    bool ForceTeleScopeOn() const { return m_forceTelescopeOn; }
    void SetForceTeleScopeOn(bool on);
    /// The touch pressures that map to no zoom and to full zoom, for the telescope and the elastic cameras.
    float MinPressure() const { return m_minPressure; }
    void SetMinPressure(float pressure);
    float MaxPressure() const { return m_maxPressure; }
    void SetMaxPressure(float pressure);

    void BindObservableLists() override {}

private:
    REFLECTED(UIGlobalDataStore);

    bool m_vip = false;
    int m_maxSails = 6;
    int m_vipSails = 4;
    bool m_forceTelescopeOn = false;
    float m_minPressure = 0.4f;
    float m_maxPressure = 2.5f;
};
