/*
 * Keeps each stage count and its gauge fill in step: every setter stores and announces the count,
 * then sets the fill derived from it.
 */
#include "game/views/owned_stage_view_model.h"

#include "engine/reflection/reflect.h"
#include "game/items/item.h"

REFLECT(OwnedStageViewModel, Kestrune::DataStore) {
    FIELD(m_group);
    PROPERTY(Group);
    PROPERTY(Name);
    PROPERTY(NumStages);
    PROPERTY(FrameFillAmount);
    PROPERTY(OwnedStage);
    PROPERTY(FillAmountOwned);
    PROPERTY(EquippedStage);
    PROPERTY(FillAmountEquipped);
}

namespace {
// Three stages give 3 / 7 + 0.008, about 0.437. No stages still give 0.008, and seven give 1.008,
// as nothing is clamped here.
float Fill(int stages) { return static_cast<float>(stages) / 7 + 0.008f; }
}  // namespace

void OwnedStageViewModel::SetNumStages(int stages) {
    m_numStages = stages;
    NotifyPropertyChanged("NumStages");
    SetFrameFillAmount(Fill(stages));
}

void OwnedStageViewModel::SetOwnedStage(int stage) {
    m_ownedStage = stage;
    NotifyPropertyChanged("OwnedStage");
    SetFillAmountOwned(Fill(stage));
}

void OwnedStageViewModel::SetEquippedStage(int stage) {
    m_equippedStage = stage;
    NotifyPropertyChanged("EquippedStage");
    SetFillAmountEquipped(Fill(stage));
}
