/*
 * Holds a boost's texts and selection and tells the bound views when they change. Both texts are
 * translated with the boost's number as their argument and cached as they are made.
 */
#include "game/harbour/boost_item.h"

#include "engine/reflection/reflect.h"

REFLECT(BoostItem, BaseItem) {
    FIELD(m_title);
    FIELD(m_description);
    FIELD(m_image);
    FIELD(m_valueIncrease);
    FIELD(m_ratingIncrease);
    PROPERTY(Image);
    PROPERTY(Value);
    PROPERTY(Selected);
    PROPERTY(Title);
    PROPERTY(Description);
    PROPERTY(Price);
    PROPERTY(Free);
}

void BoostItem::SetSelected(bool selected) {
    m_selected = selected;
    NotifyPropertyChanged("Selected");
}

std::string BoostItem::Translate(const LocalisationId& id, std::string& cache) const {
    LocalisationId withValue = id;
    // The arguments go onto a copy, since this method is const and the authored id must stay
    // without them.
    withValue.SetArgs({m_value});
    cache = withValue.Text();
    return cache;
}

std::string BoostItem::Title() const { return Translate(m_title, m_titleText); }

void BoostItem::SetTitle(std::string title) {
    m_titleText = std::move(title);
    NotifyPropertyChanged("Title");
}

std::string BoostItem::Description() const { return Translate(m_description, m_descriptionText); }

void BoostItem::SetDescription(std::string description) {
    m_descriptionText = std::move(description);
    NotifyPropertyChanged("Description");
}

void BoostItem::UpdateData(const BoundValue&) {
    // Goes through the setters for their notifications. `SetValue` sends none, so a new value
    // reaches bound texts only after this call.
    SetTitle(Translate(m_title, m_titleText));
    SetDescription(Translate(m_description, m_descriptionText));
}
