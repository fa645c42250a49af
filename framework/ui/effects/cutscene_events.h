#pragma once

#include "engine/animation/cutscene.h"
#include "engine/core.h"

/// Holds a component enabled or disabled from its place in a cutscene until that is stopped.
class FSetEnabledEvent final : public CutsceneEvent {
    REFLECTED(FSetEnabledEvent);
    void OnBegin() override { _wasEnabled = m_component->Enabled(); }
    void OnUpdate(float) override { m_component->SetEnabled(m_enabled); }
    void OnStop() override;

    Ref<Component> m_component;
    bool m_enabled = true;
    bool _wasEnabled = false;
};

/// Moves its target's rectangle from one anchored position to another.
class FTweenAnchorPosition final : public TransformTweenEvent {
    REFLECTED(FTweenAnchorPosition);
    void OnBegin() override;
    void OnUpdate(float t) override;
    void OnStop() override;

    Vector2 _startPosition;
};
