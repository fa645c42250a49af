#pragma once

#include "engine/render/sprite.h"
#include "framework/ui/binding/data_store.h"

/// One statistic of the last battle as the results screens bind it: how much was reached of the most on offer, as a
/// percentage, and the bonus it earned.
class StatValueViewModel final : public Kestrune::DataStore {
public:
    NOTIFYING(int, Value, m_value, 0);
    NOTIFYING(int, Maximum, m_maximum, 0);
    NOTIFYING(int, Percentage, m_percentage, 0);
    NOTIFYING(Ref<Sprite>, UIImage, m_uiImage);
    NOTIFYING(int, Bonus, m_bonus, 0);

    /// Notifies each of the four, in order.
    void Set(int value, int maximum, int percentage, int bonus);

private:
    REFLECTED(StatValueViewModel);
};
