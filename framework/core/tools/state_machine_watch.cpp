/*
 * Shows a state machine's active states through a pool of text lines. Start fills the pool with
 * copies of the template, and each update writes the current states into the first lines and hides
 * the rest.
 */
#include "framework/core/tools/state_machine_watch.h"

#include "engine/reflection/reflect.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"

REFLECT(StateMachineWatch, Component) {
    FIELD(m_machine);
    FIELD(m_text);
}

void StateMachineWatch::Start() {
    constexpr int SpareLines = 40;
    m_lines = {m_text};
    // A head start, not a limit: with the template there are 41 lines, and `Update` adds more when
    // needed.
    for (int i = 0; i < SpareLines; ++i) AddLine();
    for (const Ref<Text>& line : m_lines) line->GetGameObject().SetActive(false);
}

void StateMachineWatch::Update() {
    if (!m_machine) return;
    const std::vector<std::string> texts = ActiveStates::Lines(m_machine->RootRef());
    while (m_lines.size() < texts.size()) AddLine();
    // Runs over the whole pool, so that lines left from a longer list are hidden.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i]->GetGameObject().SetActive(i < texts.size());
        if (i < texts.size()) m_lines[i]->SetText(texts[i]);
    }
}

void StateMachineWatch::AddLine() {
    Text& line = Instantiate(*m_text, {.parent = &GetTransform()});
    line.GetTransform().SetLocalScale({1, 1, 1});
    m_lines.push_back(&line);
}
