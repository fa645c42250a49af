#pragma once

#include "game/items/base_item.h"

/// One pre-battle boost: a catalogue item with a price, and its own view model for the boost list. Its texts carry
/// `Value`, the number that the boost adds, as their single argument.
class BoostItem final : public BaseItem, public Kestrune::IDataStore, public Kestrune::IDataCreator {
public:
    Sprite* Image() const { return m_image; }
    void SetImage(Sprite* image) { m_image = image; }
    /// The ammunition that the ammo boost adds.
    float ValueIncrease() const { return m_valueIncrease; }
    void SetValueIncrease(float value) { m_valueIncrease = value; }
    /// The rating that the health, damage and reload boosts add.
    float RatingIncrease() const { return m_ratingIncrease; }
    void SetRatingIncrease(float rating) { m_ratingIncrease = rating; }
    /// The number shown in the texts.
    float Value() const { return m_value; }
    void SetValue(float value) { m_value = value; }

    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    /// Translated afresh with `Value`, and kept.
    std::string Title() const;
    void SetTitle(std::string title);
    std::string Description() const;
    void SetDescription(std::string description);

    /// The price in the currency it is paid with.
    int Price() const { return PaymentMethod() == PremiumType::Primary ? PrimaryCurrency() : SecondaryCurrency(); }
    bool Free() const { return PaymentMethod() == PremiumType::None; }

    /// Translates both texts with the current `Value`; the source is not used.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}

private:
    REFLECTED(BoostItem);
    std::string Translate(const LocalisationId& id, std::string& cache) const;

    LocalisationId m_title;
    LocalisationId m_description;
    Ref<Sprite> m_image;
    float m_valueIncrease = 0;
    float m_ratingIncrease = 0;
    bool m_selected = false;
    mutable std::string m_titleText;
    mutable std::string m_descriptionText;
    float m_value = 0;
};
