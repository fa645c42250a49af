#pragma once

#include "engine/core.h"
#include "engine/ui/graphics/image.h"
#include "framework/ui/localisation/label.h"

/// One coin of the objective widget: collected once its target is down; one coin marks the count that is needed.
class ObjectiveCoin final : public Component {
public:
    bool Collected() const { return m_collectedImage->Enabled(); }
    void SetCollected(bool collected) { m_collectedImage->SetEnabled(collected); }
    void SetTarget(bool target) { m_targetMarker->GetGameObject().SetActive(target); }
    bool Target() const { return m_targetMarker->GetGameObject().ActiveSelf(); }

private:
    REFLECTED(ObjectiveCoin);

    Ref<Image> m_collectedImage;
    Ref<Image> m_targetMarker;
};

/// Counts destroyed targets with coins and says what is left to do.
class ObjectiveProgress final : public Component {
public:
    void Initialise(int totalTargets, int minRequired);
    void SetNumDestroyed(int destroyed);

private:
    REFLECTED(ObjectiveProgress);

    std::vector<Ref<ObjectiveCoin>> m_objectiveMarkers;
    Ref<Kestrune::Label> m_label;
    int m_numRequired = 0;
    int m_totalTargets = 0;
    int m_numDestroyed = 0;
};

/// One pill of the sails gauge.
class RepairPill final : public Component {
public:
    float fillAmount() const { return m_fillAmount; }
    void SetfillAmount(float fill);

private:
    REFLECTED(RepairPill);

    std::vector<Ref<Image>> m_fillImages;
    float m_fillAmount = 0;
};
