/*
 * Lights a row of coins as targets fall and words what remains to be done. Initialise must run
 * before SetNumDestroyed, since it stores the two totals and zeroes the count that the next call
 * is compared with.
 */
#include "game/battle/hud/objective_progress.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"

REFLECT(ObjectiveCoin, Component) {
    FIELD(m_collectedImage);
    FIELD(m_targetMarker);
    PROPERTY(Collected);
    METHOD(SetTarget);
}

REFLECT(ObjectiveProgress, Component) {
    FIELD(m_objectiveMarkers);
    FIELD(m_label);
    METHOD(SetNumDestroyed);
}

REFLECT(RepairPill, Component) {
    FIELD(m_fillImages);
    PROPERTY(fillAmount);
}

void ObjectiveProgress::Initialise(int totalTargets, int minRequired) {
    for (int i = 0; i < CountOf(m_objectiveMarkers); ++i) {
        ObjectiveCoin& coin = *m_objectiveMarkers[i];
        coin.GetGameObject().SetActive(i < totalTargets);
        if (i >= totalTargets) continue;
        coin.SetCollected(false);
        // With 3 required, the coin at index 2 carries the marker.
        coin.SetTarget(i == minRequired - 1);
    }
    m_numRequired = minRequired;
    m_totalTargets = totalTargets;
    m_numDestroyed = 0;
    const std::string_view id = minRequired > 1 ? "id_destroy_n_targets" : "id_destroy_n_target";
    m_label->SetText(Kestrune::Localization::Format(Format("{0};new_strings2", id), minRequired));
}

void ObjectiveProgress::SetNumDestroyed(int destroyed) {
    for (int i = 0; i < CountOf(m_objectiveMarkers); ++i) m_objectiveMarkers[i]->SetCollected(i < destroyed);
    // The label changes only on the call that crosses a threshold, so the stored count is updated
    // last. With 5 targets and 3 required, going from 2 to 3 asks for the rest, and a jump from 2
    // to 5 reports success at once.
    if (destroyed >= m_totalTargets && m_numDestroyed < m_totalTargets) {
        m_label->SetText(Kestrune::Localization::Get("id_success;hud"));
    } else if (destroyed >= m_numRequired && m_numDestroyed < m_numRequired) {
        m_label->SetText(Kestrune::Localization::Get("id_destroy_the_rest;new_strings2"));
    }
    m_numDestroyed = destroyed;
}

void RepairPill::SetfillAmount(float fill) {
    m_fillAmount = fill;
    for (const Ref<Image>& image : m_fillImages) image->SetFillAmount(fill);
}
