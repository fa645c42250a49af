/*
 * Turns ship loadouts into the bound data behind the harbour's ship rows, ship panel, stat bars
 * and upgrade stage rows. A ship view model keeps the loadout it is given and answers the
 * ownership, equipped, rating and thumbnail hooks from it and from the ShipManager; the panel
 * variant adds the price. The stat bars each hold a fitted and a looked-at value against a range
 * taken from the economy data. The stage rows are filled from whichever item the loadout has
 * fitted in each row's group.
 */
#include "game/harbour/ship_view_models.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/economy_data.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/views/owned_stage_view_model.h"

REFLECT(ShipViewModel, ItemViewModel) {
    PROPERTY(PreviewProperties);
    PROPERTY(LoadoutProperties);
}
REFLECT(ShipButtonViewModel, ShipViewModel) { PROPERTY(Selected); }
REFLECT(ShipPanelViewModel, ShipViewModel) { PROPERTY(CanCustomizeItem); }
REFLECT(ShipPropertiesViewModel::StatValue, Kestrune::DataStore) {
    FIELD(m_title);
    FIELD(m_minValue);
    FIELD(m_maxValue);
    PROPERTY(Title);
    PROPERTY(CurrentValue);
    PROPERTY(UpgradedValue);
    PROPERTY(MinValue);
    PROPERTY(MaxValue);
}
REFLECT(ShipPropertiesViewModel, Kestrune::DataStore) {
    FIELD(m_overallRating);
    FIELD(m_healthRating);
    FIELD(m_reloadRating);
    FIELD(m_damageRating);
    FIELD(m_ammoRating);
    FIELD(m_distanceRating);
    FIELD(m_turretSpeedRating);
    FIELD(m_numCannonsRating);
    FIELD(m_repairRateRating);
    FIELD(m_blastRadius);
    PROPERTY(OverallRating);
    PROPERTY(HealthRating);
    PROPERTY(ReloadRating);
    PROPERTY(DamageRating);
    PROPERTY(AmmoRating);
    PROPERTY(DistanceRating);
    PROPERTY(TurretSpeedRating);
    PROPERTY(NumCannonsRating);
    PROPERTY(RepairRateRating);
    PROPERTY(BlastRadius);
    PROPERTY(ShipTier);
}
REFLECT(ShipOwnedStagesViewModel, Kestrune::DataStore) {
    FIELD(m_ammo);
    FIELD(m_armour);
    FIELD(m_Cabin);
    FIELD(m_Cannons);
    FIELD(m_Crew);
    FIELD(m_Tools);
    FIELD(m_Turrets);
    PROPERTY(Ammo);
    PROPERTY(Armour);
    PROPERTY(Cabin);
    PROPERTY(Cannons);
    PROPERTY(Crew);
    PROPERTY(Tools);
    PROPERTY(Turrets);
}

void ShipViewModel::UpdateData(const BoundValue& source) {
    if (const auto* loadout = source.If<std::shared_ptr<ShipLoadout>>()) {
        UpdateData(*loadout);
    } else {
        // The cast selects the Item overload, which drops the loadout before the base class is
        // updated with no item.
        UpdateData(static_cast<Kestrune::Item*>(nullptr));
    }
}

void ShipViewModel::UpdateData(const std::shared_ptr<ShipLoadout>& loadout) {
    if (!loadout) {
        UpdateData(static_cast<Kestrune::Item*>(nullptr));
        return;
    }
    // Stored before the base class update at the end, so an override that reads m_loadout from
    // there sees the new ship.
    m_loadout = loadout;
    loadout->Initialise();
    // The preview gets its own copy, which can change without touching the fitted stats;
    // m_loadoutProperties shares the loadout's own object. Both are null when the loadout has no
    // properties.
    m_previewProperties =
        loadout->LoadoutProperties() ? std::make_shared<ShipProperties>(*loadout->LoadoutProperties()) : nullptr;
    m_loadoutProperties = loadout->LoadoutProperties();
    ItemViewModel::UpdateData(loadout->ShipItem());
}

// The argument is ignored: even a real item clears the row, because a ship is shown from a loadout
// and not from a bare hull.
void ShipViewModel::UpdateData(Kestrune::Item* /*item*/) {
    m_loadout = nullptr;
    ItemViewModel::UpdateData(static_cast<Kestrune::Item*>(nullptr));
}

void ShipViewModel::SetIsDirty(bool /*dirty*/) { ItemViewModel::SetIsDirty(false); }

bool ShipViewModel::CheckIfOwned() { return m_loadout && Contains(ShipManager::Instance().OwnedShips(), m_loadout); }

// Pointers are compared, not contents, and the previewed ship counts as well. With ship A current
// and ship B previewed, the rows of both A and B report true.
bool ShipViewModel::CheckIfEquipped() {
    if (!m_loadout) return false;
    const ShipManager& fleet = ShipManager::Instance();
    return m_loadout == fleet.CurrentLoadout() || (fleet.PreviewLoadout() && m_loadout == fleet.PreviewLoadout());
}

void ShipViewModel::CalculateMinMaxRatings() {
    if (!m_loadout || !m_loadout->LoadoutProperties()) {
        // Without stats both ends of the range are 100. Otherwise they are ratings divided by 100,
        // so a fitted rating of 2400 gives a minimum of 24.
        SetMinRating(100);
        SetMaxRating(100);
        return;
    }
    SetMinRating(m_loadout->LoadoutProperties()->Rating() / 100);
    // PreviewMaxProperties works on a copy, so the loadout's fitted stats stay as they are.
    ShipProperties copy(*m_loadout->LoadoutProperties());
    SetMaxRating(m_loadout->PreviewMaxProperties(copy) / 100);
}

void ShipViewModel::UpdateThumbnail(bool /*invalidate*/) {
    // An owned ship is pictured from its loadout, a hull not owned from its texture resource. When
    // neither is available the previous thumbnail stays.
    if (m_itemOwned && m_loadout) {
        SetThumbnailItem(m_loadout.get());
    } else if (!m_itemOwned && SourceItem() && SourceItem()->ThumbnailResource().IsSet()) {
        if (auto* texture = SourceItem()->ThumbnailResource().Load<Texture>()) SetThumbnail(texture);
    }
}

Routine ShipViewModel::CreateThumbnailModel(std::shared_ptr<CachedThumbnail> cache) {
    // A ship is built only for a cache that has no model yet. The frame below is waited for
    // whether or not one was built.
    if (cache && !cache->model() && m_loadout) {
        if (Ship* ship = m_loadout->BuildShip(false)) cache->setModel(&ship->GetGameObject());
    }
    co_await NextFrame();
}

void ShipPanelViewModel::UpdateData(const std::shared_ptr<ShipLoadout>& loadout) {
    ShipViewModel::UpdateData(loadout);
    if (!loadout) return;
    // Set after the base update, so these two flags end up off whatever that update chose.
    SetCanCustomizeItem(false);
    SetCanUpgradeItem(false);
    if (m_canBuyItem) {
        m_currencyData->UpdateData(BoundValue(loadout->ShipItem()));
        m_currencyData->SetEnabled(true);
    } else {
        m_currencyData->SetEnabled(false);
    }
    UpdateThumbnail(false);
}

void ShipPropertiesViewModel::UpdateData(const BoundValue& source) {
    if (const auto* properties = source.If<ShipProperties>()) SetProperties(properties);
}

void ShipPropertiesViewModel::SetProperties(const ShipProperties* properties) {
    if (!properties) return;
    UpdateBands();
    Fill(*properties, &StatValue::SetCurrentValue);
    SetUpgradedProperties(properties);
}

void ShipPropertiesViewModel::SetUpgradedProperties(const ShipProperties* properties) {
    if (!properties) return;
    UpdateBands();
    Fill(*properties, &StatValue::SetUpgradedValue);
}

// One mapping from stats to bars serves both sides of each bar; the setter passed in decides which
// side is written. A stat the ship lacks counts as 0, and damage is scaled by ten, so 12 is shown
// as 120.
void ShipPropertiesViewModel::Fill(const ShipProperties& properties, void (StatValue::*set)(float)) {
    const auto value = [](const Kestrune::PropertyValue* stat) { return stat ? stat->Value : 0.0f; };
    ((*m_healthRating).*set)(value(properties.Health()));
    ((*m_damageRating).*set)(value(properties.Damage()) * 10);
    ((*m_reloadRating).*set)(value(properties.ReloadTime()));
    ((*m_ammoRating).*set)(value(properties.RoundSize()));
    ((*m_overallRating).*set)(static_cast<float>(properties.ShownRating()));
    ((*m_distanceRating).*set)(value(properties.MaxShotDistance()));
    ((*m_turretSpeedRating).*set)(value(properties.TurretSpeed()));
    ((*m_numCannonsRating).*set)(value(properties.NumCannons()));
    ((*m_blastRadius).*set)(value(properties.BlastRadius()));
}

void ShipPropertiesViewModel::UpdateBands() {
    const EconomyData* economy = EconomyData::Instance();
    // Without this tier the bars keep the ranges they had, at first 0 to 1.
    if (!economy || !HasIndex(economy->tierData, 6)) return;
    const TierData& top = economy->tierData[6];
    const float rating = top.rating + top.ratingBand();
    // With a rating of 3001.25 and a reload_speed of 2, health is sqrt(60025) = 245. The maxima
    // are then 34 overall (33.01 rounded up), 270 for health (269.5) and 405 for damage (12.25 * 3
    // * 11 = 404.25).
    const float health = std::sqrt(rating * 20);
    m_overallRating->SetMinValue(0);
    m_overallRating->SetMaxValue(std::ceil(rating * 0.011f));
    m_healthRating->SetMinValue(0);
    m_healthRating->SetMaxValue(std::ceil(health * 1.1f));
    m_damageRating->SetMinValue(0);
    m_damageRating->SetMaxValue(std::ceil((rating / health) * (top.reload_speed * 1.5f) * 11));
}

void ShipOwnedStagesViewModel::UpdateData(const BoundValue& source) {
    if (const auto* loadout = source.If<std::shared_ptr<ShipLoadout>>(); loadout && *loadout) UpdateData(**loadout);
}

void ShipOwnedStagesViewModel::UpdateData(const ShipLoadout& loadout) {
    for (const auto& stage : {m_ammo, m_armour, m_Cabin, m_Cannons, m_Crew, m_Tools, m_Turrets}) {
        if (!stage) continue;
        const Kestrune::ItemGroup* group = stage->Group();
        const Kestrune::ItemReference* equipped = group ? loadout.GetEquipped(*group) : nullptr;
        stage->SetName(group ? GameExtensionMethods::LocalizedName(*group) : std::string());
        if (equipped && equipped->GetItem()) {
            const int stages = equipped->GetItem()->StageCount();
            // Stage 0 is the standard fit and is not counted, so an item with 5 stages shows 4.
            // Items with fewer than two stages show 4, like an empty slot.
            stage->SetNumStages(stages >= 2 ? stages - 1 : 4);
            stage->SetOwnedStage(equipped->OwnedStage());
            stage->SetEquippedStage(equipped->EquippedStage());
        } else {
            stage->SetNumStages(4);
            stage->SetOwnedStage(0);
            stage->SetEquippedStage(0);
        }
    }
}
