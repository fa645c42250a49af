/*
 * Registers the sample view models' properties so that bindings can find them by name, and fills
 * the hold with numbered barrels.
 */
#include "tests/framework/ui/sample_view_models.h"

REFLECT(SampleBarrel, Kestrune::DataStore) { PROPERTY(Title); }

REFLECT(SampleHold, Kestrune::DataStoreObject) {
    PROPERTY(Any);
    PROPERTY(Current);
    PROPERTY(Changed);
    PROPERTY(MaxValue);
    PROPERTY(Port);
    PROPERTY(Starboard);
    PROPERTY(Barrels);
}

void SampleHold::Stock(int count, int focus) {
    List::Items barrels;
    for (int i = 0; i < count; ++i) barrels.push_back(std::make_shared<SampleBarrel>(ToText(i)));
    // Goes through the setter, so that whatever is bound to "Barrels" is notified.
    SetBarrels(List::UpdateList(m_barrels, barrels, focus));
}
