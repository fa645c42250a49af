/*
 * Subscribes a list to its items' change events with a handler that does nothing, so an item has a
 * listener while it is in the list. Entries that are none are skipped.
 */
#include "framework/ui/binding/observable_list.h"

namespace Kestrune {

REFLECT(ObservableListBase, DataStore) {
    PROPERTY(Count);
    PROPERTY(Focus);
    PROPERTY(ScrollTo);
}

void ObservableListBase::BindItem(IDataStore* item) {
    if (!item) return;
    item->PropertyChanged.Add(this, &ObservableListBase::HandleItemChange);
    item->PropertyChanging.Add(this, &ObservableListBase::HandleItemChange);
}

void ObservableListBase::UnbindItem(IDataStore* item) {
    if (!item) return;
    item->PropertyChanged.Remove(this, &ObservableListBase::HandleItemChange);
    item->PropertyChanging.Remove(this, &ObservableListBase::HandleItemChange);
}

}  // namespace Kestrune
