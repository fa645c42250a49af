#pragma once

#include "game/items/base_item.h"
#include "game/items/ship_properties.h"

/// Ammunition; its pictures are its group's, one per stage.
class AmmoItem final : public BaseItem {
public:
    Texture* GetThumbnail(int stage) const override;

private:
    REFLECTED(AmmoItem);
};

/// Armour has no model: the ship's armour group shows the child of the equipped stage.
class ArmourItem final : public BaseItem, public IShipClassProvider {
public:
    ::ShipClass ShipClass() const override { return m_shipClass; }
    void SetShipClass(::ShipClass shipClass) { m_shipClass = shipClass; }
    Texture* GetThumbnail(int stage) const override;

private:
    REFLECTED(ArmourItem);
    ::ShipClass m_shipClass = ::ShipClass::Any;
};

/// A cabin; the two digits that end its asset's name follow its name.
class CabinItem final : public BaseItem, public IShipClassProvider {
public:
    ::ShipClass ShipClass() const override { return m_shipClass; }
    void SetShipClass(::ShipClass shipClass) { m_shipClass = shipClass; }
    std::string NameId() const override;

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(CabinItem);
    ::ShipClass m_shipClass = ::ShipClass::Hawk;
};

/// The cannons: they overwrite a ship's shot stats before upgrades are added.
class CannonItem final : public BaseItem, public IShipPropertiesModifier {
public:
    enum class CannonType { balanced, quick_fire, high_damage };

    CannonType TypeOfCannon() const { return m_cannonType; }
    void SetTypeOfCannon(CannonType type) { m_cannonType = type; }
    float ShotDistance() const { return m_shotDistance; }
    void SetShotDistance(float distance) { m_shotDistance = distance; }
    float ShotElevation() const { return m_shotElevation; }
    float ReloadTime() const { return m_reloadTime; }
    void SetReloadTime(float seconds) { m_reloadTime = seconds; }
    float Damage() const { return m_damage; }
    void SetDamage(float damage) { m_damage = damage; }
    float BlastRadius() const { return m_blastRadius; }
    void SetBlastRadius(float radius) { m_blastRadius = radius; }

    /// From stage 3 on the ship may use the telescope.
    static bool TelescopeEnabled(int stage) { return stage > 2; }
    void Modify(ShipProperties& properties) const override;

private:
    REFLECTED(CannonItem);

    CannonType m_cannonType = CannonType::balanced;
    float m_shotDistance = 200;
    float m_shotElevation = 25;  ///< Degrees.
    float m_reloadTime = 1.5f;   ///< Seconds.
    float m_damage = 30;
    float m_blastRadius = 5;
};
REFLECT_ENUM(CannonItem::CannonType, balanced, quick_fire, high_damage);

/// Crew; its pictures are its group's, one per stage.
class CrewItem final : public BaseItem {
public:
    Texture* GetThumbnail(int stage) const override;

private:
    REFLECTED(CrewItem);
};

/// Tools; their pictures are their group's, one per stage.
class ToolsItem final : public BaseItem {
public:
    Texture* GetThumbnail(int stage) const override;

private:
    REFLECTED(ToolsItem);
};

/// The turret: it sets the cannons, round size and turning speed, prices its stages on a curve of its own, and has a
/// second model for battle.
class TurretItem final : public BaseItem, public IShipPropertiesModifier {
public:
    int NumCannons() const { return m_numCannons; }
    int RoundSize() const { return m_roundSize; }
    float TurretSpeed() const { return m_turretSpeed; }

    void Modify(ShipProperties& properties) const override;
    /// While a battle loads, the model for battle; else the one for display. A model already made is only re-staged.
    void GetItemObject(Ref<GameObject>& model, int stage) override;
    /// Stage 0 is the purchase; later stages share out 1.5 purchase unit prices, growing with the stage.
    CurrencyPair GetCurrencyCost(int stage) const override;

private:
    REFLECTED(TurretItem);

    int m_numCannons = 1;
    int m_roundSize = 4;
    float m_turretSpeed = 90;       ///< Degrees a second.
    PrefabResource m_gameResource;  ///< The model in battle.
};

/// A standard flown on the ship.
class StandardItems final : public BaseItem, public IShipClassProvider {
public:
    ::ShipClass ShipClass() const override { return m_shipClass; }
    void SetShipClass(::ShipClass shipClass) { m_shipClass = shipClass; }

private:
    REFLECTED(StandardItems);
    ::ShipClass m_shipClass = ::ShipClass::Hawk;
};

class FigureHeadItem final : public BaseItem {
    REFLECTED(FigureHeadItem);
};

/// A colour variant; a variant button is tinted with it.
class ColorVariant final : public Kestrune::VariantId {
public:
    Color color = Color::White;

private:
    REFLECTED(ColorVariant);
};

class CannonVariant final : public Kestrune::VariantId {
public:
    Color color = Color::White;  ///< Nothing reads it.

private:
    REFLECTED(CannonVariant);
};

/// A variant named by an authored id rather than by its asset.
class GeneralVariant final : public Kestrune::VariantId {
public:
    std::string Id() const override { return m_id; }

private:
    REFLECTED(GeneralVariant);
    std::string m_id;
};
