/*
 * Describes the player's state for reflection and holds the setters that do more than store and
 * announce one value. Two of them pass the change on outside the store: the telescope switch goes
 * out through an event, and the pressure limits go to the elastic cameras.
 */
#include "game/views/ui_global_data_store.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/elastic_camera.h"

REFLECT(UIGlobalDataStore, Kestrune::DataStoreObject) {
    FIELD(m_playerName);
    FIELD(m_shipClass);
    FIELD(m_shipTier);
    FIELD(m_shipRating);
    FIELD(m_numSails);
    FIELD(m_fullRepairCost);
    FIELD(m_advertRepairQuantity);
    FIELD(m_inviteRepairQuantity);
    FIELD(m_maxSails);
    FIELD(m_vipSails);
    FIELD(m_currencyData);
    FIELD(m_rank);
    FIELD(m_rankProgress);
    FIELD(m_rankPoints);
    FIELD(m_lastBattle);
    FIELD(m_tier);
    PROPERTY(PlayerName);
    PROPERTY(ShipClass);
    PROPERTY(ShipTier);
    PROPERTY(ShipRating);
    PROPERTY(NumSails);
    PROPERTY(Vip);
    PROPERTY(FullRepairCost);
    PROPERTY(FreeRepair);
    PROPERTY(AdvertRepairQuantity);
    PROPERTY(InviteRepairQuantity);
    PROPERTY(MaxSails);
    PROPERTY(NormalisedRepairTime);
    PROPERTY(CurrencyData);
    PROPERTY(NavBarTitleA);
    PROPERTY(NavBarTitleB);
    PROPERTY(PlayerRank);
    PROPERTY(RankProgress);
    PROPERTY(RankPoints);
    PROPERTY(AllowAdvert);
    PROPERTY(Tier);
    PROPERTY(FocusTier);
    PROPERTY(SocialAuthenticated);
    PROPERTY(LastBattle);
    PROPERTY(ForceTeleScopeOn);
    PROPERTY(MinPressure);
    PROPERTY(MaxPressure);
}

// The flag is stored before either notification, because a listener that then reads `MaxSails`
// gets a sum that depends on it: with the defaults, 6 without and 6 + 4 = 10 with.
void UIGlobalDataStore::SetVip(bool vip) {
    m_vip = vip;
    NotifyPropertyChanged("Vip");
    NotifyPropertyChanged("MaxSails");
}

void UIGlobalDataStore::SetMaxSails(int) { NotifyPropertyChanged("MaxSails"); }

void UIGlobalDataStore::SetForceTeleScopeOn(bool on) {
    m_forceTelescopeOn = on;
    OnForceTeleScope(on);
}

// The cameras take the range as a pair, so the other limit goes along unchanged. From the
// defaults, a minimum of 1 sends 1 to 2.5.
void UIGlobalDataStore::SetMinPressure(float pressure) {
    m_minPressure = pressure;
    ElasticCamera::SetPressureRange(m_minPressure, m_maxPressure);
}

void UIGlobalDataStore::SetMaxPressure(float pressure) {
    m_maxPressure = pressure;
    ElasticCamera::SetPressureRange(m_minPressure, m_maxPressure);
}
