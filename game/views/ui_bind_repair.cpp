/*
 * Fills the sail pills from two bound values that share `m_fillIndex`: the sail count arrives as
 * index 0 and sets it, and the repair progress, index 1, fills the pill it names.
 */
#include "game/views/ui_bind_repair.h"

#include "engine/reflection/reflect.h"
#include "game/battle/hud/objective_progress.h"
#include "game/progress/data_access.h"

REFLECT(UIBindRepair, Kestrune::BindingBase) { FIELD(m_pills); }

void UIBindRepair::UpdateValue(std::string_view, int index, const BoundValue& value) {
    const UIGlobalDataStore* store = DataAccess::GlobalData();
    // Zero without a data store, so no pill is touched.
    const int capacity = std::min(store ? store->MaxSails() : 0, CountOf(m_pills));
    if (index == 0) {
        const int sails = value.To<int>().value_or(0);
        for (int pill = 0; pill < capacity; ++pill) {
            if (m_pills[pill]) m_pills[pill]->SetfillAmount(pill < sails ? 1.0f : 0.0f);
        }
        // With three sails of five, pills 0 to 2 are full and progress goes to pill 3. With all
        // five aboard the index equals the capacity, and progress is ignored.
        m_fillIndex = sails;
    } else if (index == 1 && m_fillIndex >= 0 && m_fillIndex < capacity && m_pills[m_fillIndex]) {
        m_pills[m_fillIndex]->SetfillAmount(value.To<float>().value_or(0));
    }
}
