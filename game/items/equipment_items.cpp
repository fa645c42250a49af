/*
 * Registers the equipment classes with reflection and supplies the overrides in which they differ
 * from `BaseItem`. Ammunition, armour, crew and tools share one thumbnail lookup that asks the
 * item's group first. Cannons and turrets write their own numbers into a ship's property set,
 * replacing reset values there. Cabins add a number taken from the asset's name, and the turret
 * swaps its model while a battle loads and derives later stage prices from its purchase price.
 */
#include "game/items/equipment_items.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "game/campaign/journey_manager.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"

namespace {

/// The group's ready-made picture of the stage, or the item's own when its group is no `BaseGroup`.
Texture* StagedThumbnail(const BaseItem& item, int stage) {
    if (const BaseGroup* group = item.GetBaseGroup()) return group->GetThumbnail(stage);
    // The qualified call skips virtual dispatch. A plain `GetThumbnail` would come back here
    // through the item's override and never end.
    return item.Kestrune::Item::GetThumbnail(stage);
}

void Overwrite(ShipProperties& properties, int hash, float value) {
    // A property that the set does not hold is skipped, so an item's `Modify` changes existing
    // stats but adds none.
    if (Kestrune::PropertyValue* held = properties[hash]) held->SetResetTo(value);
}

}  // namespace

REFLECT(AmmoItem, BaseItem) {}
Texture* AmmoItem::GetThumbnail(int stage) const { return StagedThumbnail(*this, stage); }

REFLECT(ArmourItem, BaseItem) { FIELD(m_shipClass); }
Texture* ArmourItem::GetThumbnail(int stage) const { return StagedThumbnail(*this, stage); }

REFLECT(CabinItem, BaseItem) { FIELD(m_shipClass); }

namespace {

/// The number that the last two characters of a name give.
std::optional<int> TrailingNumber(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    const std::string_view digits = name.substr(name.size() - 2);
    // Both characters must be digits: "cabin_12" gives 12, while "cabin_7" gives nothing because
    // of the underscore. The casts matter because `isdigit` is undefined for a negative `char`.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1]))) {
        return std::nullopt;
    }
    return ParseInt(digits);
}

}  // namespace

std::string CabinItem::NameId() const {
    const std::string name = BaseItem::NameId();
    // The number is read from the asset's name even when another name id is stored: the id "cabin"
    // on the asset "hull_12" becomes "cabin 12".
    const std::optional<int> number = TrailingNumber(Name());
    return number ? Format("{0} {1}", name, *number) : name;
}

void CabinItem::Check(ContentCheck& check) const {
    BaseItem::Check(check);
    if (!TrailingNumber(Name())) check.Problem("a cabin's asset name ends in two digits");
    if (IsVariant()) check.Problem("a cabin has no variants: its number would show twice");
}

REFLECT(CannonItem, BaseItem) {
    FIELD(m_cannonType);
    FIELD(m_shotDistance);
    FIELD(m_shotElevation);
    FIELD(m_reloadTime);
    FIELD(m_damage);
    FIELD(m_blastRadius);
}

void CannonItem::Modify(ShipProperties& properties) const {
    Overwrite(properties, PropertyNames::c_shot_distance, m_shotDistance);
    Overwrite(properties, PropertyNames::c_shot_elevation, m_shotElevation);
    Overwrite(properties, PropertyNames::c_reload_time, m_reloadTime);
    Overwrite(properties, PropertyNames::c_damage, m_damage);
    Overwrite(properties, PropertyNames::c_blast_radius, m_blastRadius);
}

REFLECT(CrewItem, BaseItem) {}
Texture* CrewItem::GetThumbnail(int stage) const { return StagedThumbnail(*this, stage); }

REFLECT(ToolsItem, BaseItem) {}
Texture* ToolsItem::GetThumbnail(int stage) const { return StagedThumbnail(*this, stage); }

REFLECT(TurretItem, BaseItem) {
    FIELD(m_numCannons);
    FIELD(m_roundSize);
    FIELD(m_turretSpeed);
    FIELD(m_gameResource);
}

void TurretItem::Modify(ShipProperties& properties) const {
    Overwrite(properties, PropertyNames::c_num_cannons, static_cast<float>(m_numCannons));
    Overwrite(properties, PropertyNames::c_round_size, static_cast<float>(m_roundSize));
    Overwrite(properties, PropertyNames::c_turret_speed, m_turretSpeed);
}

void TurretItem::GetItemObject(Ref<GameObject>& model, int stage) {
    // Without a journey manager this counts as not loading, so the display model is used.
    const bool loading =
        JourneyManager::Instance() && JourneyManager::Instance()->CurrentLocation() == JourneyLocation::Loading;
    if (!loading || !m_gameResource.IsSet()) return BaseItem::GetItemObject(model, stage);
    // A model already in the slot is kept, whichever of the two it is; to change models, the
    // caller must empty the slot first.
    if (!model) model = m_gameResource.Instantiate<GameObject>();
    if (!model) return;
    if (auto* groups = model->GetComponent<GameObjectGroups>()) groups->SetSelectedIndex(stage);
}

CurrencyPair TurretItem::GetCurrencyCost(int stage) const {
    // With fewer than two stages there is nothing to share out, so any stage costs the purchase
    // price.
    if (stage == 0 || StageCount() < 2) return BaseItem::GetCurrencyCost(0);
    stage = ClampStage(stage);
    const BaseGroup* group = GetBaseGroup();
    const float unit =
        group ? EconomyData::PremiumToUnitPrice(group->PremiumGroup(), PremiumBand(), PremiumVariance()) : 0;
    // A purchase unit price of 2 gives 3 to share out; with no group it is 0. The clamp above
    // keeps the index below `StageCount()`, the count passed here.
    const std::vector<float> values = CalculateStageValues(unit * 1.5f, StageCount(), 1.5f);
    return EconomyData::CalculateCurrencies(values[stage]);
}

REFLECT(StandardItems, BaseItem) { FIELD(m_shipClass); }
REFLECT(FigureHeadItem, BaseItem) {}

REFLECT(ColorVariant, Kestrune::VariantId) { FIELD(color); }
REFLECT(CannonVariant, Kestrune::VariantId) { FIELD(color); }
REFLECT(GeneralVariant, Kestrune::VariantId) { FIELD(m_id); }
