/*
 * Holds one results row as plain bound values. The percentage is stored as given, not worked out
 * from value and maximum, so the caller must keep the three consistent.
 */
#include "game/views/stat_value_view_model.h"

#include "engine/reflection/reflect.h"

REFLECT(StatValueViewModel, Kestrune::DataStore) {
    FIELD(m_value);
    FIELD(m_maximum);
    FIELD(m_percentage);
    FIELD(m_uiImage);
    FIELD(m_bonus);
    PROPERTY(Value);
    PROPERTY(Maximum);
    PROPERTY(Percentage);
    PROPERTY(UIImage);
    PROPERTY(Bonus);
}

void StatValueViewModel::Set(int value, int maximum, int percentage, int bonus) {
    SetValue(value);
    SetMaximum(maximum);
    SetPercentage(percentage);
    SetBonus(bonus);
}
