/*
 * Holds a scripted object's current state and announces its changes. ChangeState is the checked
 * way in: it tests the request against the available states, stores it, then has StateChanged
 * raise the event. SetCurrentState skips both the test and the event. The rest serves authoring: a
 * sorted list of providers, a selection test and a gizmo.
 */
#include "framework/scripting/interaction/interaction_state_provider.h"

#include "engine/reflection/reflect.h"
#include "framework/core/tools/gizmo_helpers.h"

REFLECT(InteractionStateProvider, CachedBehaviour) {
    FIELD(m_currentState);
    FIELD(m_availableStates);
    METHOD(ChangeState);
    METHOD(Reset);
}

bool InteractionStateProvider::ChangeState(InteractionState* desiredState) {
    if (!desiredState || desiredState == CurrentState() || !Contains(AvailableStates(), desiredState)) return false;
    // Stored before it is announced, so a listener that asks for CurrentState already gets the new
    // one.
    SetCurrentState(desiredState);
    StateChanged();
    return true;
}

void InteractionStateProvider::StateChanged() {
    OnStateChanged(CurrentState());
    if (RepaintInspector) RepaintInspector();
}

const InteractionStateProvider::StateList& InteractionStateProvider::SetAvailableStates(StateList states) {
    // Only the first call on an empty list fills it, so an AvailableStates override may call this
    // every time.
    if (m_availableStates.empty()) m_availableStates = std::move(states);
    return m_availableStates;
}

const InteractionStateProvider::StateList& InteractionStateProvider::SetAvailableStatesNamed(
    std::initializer_list<std::string_view> names) {
    if (m_availableStates.empty()) {
        // A name without an asset leaves an empty entry, which ChangeState can never select
        // because it refuses null first.
        for (std::string_view name : names) m_availableStates.push_back(InteractionState::Named(name));
    }
    return m_availableStates;
}

std::vector<InteractionStateProvider*> InteractionStateProvider::FindProviders(
    std::vector<std::string>& providerNames) {
    std::vector<InteractionStateProvider*> providers = FindObjectsOfType<InteractionStateProvider>();
    std::ranges::stable_sort(providers, {}, &SceneElement::Name);
    providerNames = {"None"};
    for (const auto* provider : providers) {
        providerNames.push_back(Format("{0}/{1}", provider->GetType().Name(), provider->Name()));
    }
    // Added after the sort, which reads each provider's name and so must not meet a null. It also
    // lines the entries up with "None" at index 0 of the labels.
    providers.insert(providers.begin(), nullptr);
    return providers;
}

bool InteractionStateProvider::IsSelected(const SceneElement& element) {
    return !*Selected || element.GetTransform().IsChildOf((*Selected)->GetTransform());
}

void InteractionStateProvider::DrawGizmos(Gizmos& gizmos) {
    const InteractionState* state = CurrentState();
    if (!state) return;
    const Vector3 position = GetTransform().Position();
    const Vector3 above = position + Axis::Up * 2.0f;
    GizmoHelpers::DrawSphere(gizmos, position, 1, state->tint);
    GizmoHelpers::DrawDirecton(gizmos, above, position);
    GizmoHelpers::Label(gizmos, above, state->Name(), Color::White);
}
