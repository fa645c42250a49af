#pragma once

#include "engine/core.h"
#include "engine/ui/text/text.h"

class StateMachine;

/// Lists a machine's active states, a text for each. It hides itself on waking, until something shows it.
class StateMachineWatch final : public Component {
private:
    REFLECTED(StateMachineWatch);
    void Awake() override { GetGameObject().SetActive(false); }
    void Start() override;
    void Update() override;
    void AddLine();

    Ref<StateMachine> m_machine;
    Ref<Text> m_text;  ///< The first line, of which the others are copies.
    std::vector<Ref<Text>> m_lines;
};
