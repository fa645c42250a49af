#pragma once

#include "framework/ui/binding/data_store.h"

namespace Kestrune {
class ItemGroup;
}

/// One upgrade group on the ship's owned-stages panel: its stages, the highest owned and the one fitted, with the
/// fill amounts of the three gauge images.
class OwnedStageViewModel final : public Kestrune::DataStore {
public:
    Kestrune::ItemGroup* Group() const { return m_group; }
    NOTIFYING(std::string, Name, m_name);
    NOTIFYING(float, FrameFillAmount, m_frameFillAmount, 0);
    NOTIFYING(float, FillAmountOwned, m_fillAmountOwned, 0);
    NOTIFYING(float, FillAmountEquipped, m_fillAmountEquipped, 0);

    int NumStages() const { return m_numStages; }
    /// Also sets `FrameFillAmount`; each fill is the count over 7 and a sliver.
    void SetNumStages(int stages);
    int OwnedStage() const { return m_ownedStage; }
    void SetOwnedStage(int stage);
    int EquippedStage() const { return m_equippedStage; }
    void SetEquippedStage(int stage);

private:
    REFLECTED(OwnedStageViewModel);

    Ref<Kestrune::ItemGroup> m_group;
    int m_numStages = 0;
    int m_ownedStage = 0;
    int m_equippedStage = 0;
};
