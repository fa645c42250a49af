// How a node is entered, executed and left, and how it loads.

#include "framework/core/scenes/scene_state.h"
#include "framework/core/states/state_def.h"
#include "framework/core/states/state_machine.h"

void StateRef::BindState() {
    if (IState* state = m_state) state->SetStateReference(this);
}

void StateRef::CallState(void (IState::*operation)()) {
    if (IState* state = m_state) {
        state->SetStateReference(this);
        (state->*operation)();
    }
}

void StateRef::Enter(int entryIndex) {
    // `m_entered` alone can't tell whether this entry still holds, since a call may exit the node
    // and enter it again. The count would then have gone from 3 to 4, say, and this older call
    // stops.
    const int exitCount = m_exitCount;
    m_entered = true;
    ActivateState(true);
    if (!StillIn(exitCount)) return;
    m_entryPoint = PointAt(entryIndex);
    m_entryIndex = entryIndex;
    Load();
    if (!StillIn(exitCount)) return;
    // If the load did not finish at once, the entry stops here and Execute completes it later.
    m_awaitingLoad = !m_stateLoaded;
    if (m_awaitingLoad) return;
    // A scene that was already there has just been collected, which hid its roots.
    if (m_stateDefinition->IsProxy()) ActivateState(true);
    CompleteEntry();
}

void StateRef::CompleteEntry() {
    const int exitCount = m_exitCount;
    m_awaitingLoad = false;
    CallState(&IState::Enter);
    if (StillIn(exitCount)) StartChildStates(m_entryIndex);
}

void StateRef::StartChildStates(int entryIndex) {
    const int exitCount = m_exitCount;
    const std::vector<StateLink>& links = EntryLinks();
    // Several links may leave the same entry, so more than one child can start. The test is
    // repeated for each link because a child's entry may make this node exit.
    for (std::size_t i = 0; i < links.size() && StillIn(exitCount); ++i) {
        if (links[i].FromIndex != entryIndex) continue;
        if (StateRef* child = GetStateReference(links[i].StateID)) StartState(*child, links[i].DestIndex);
    }
}

void StateRef::StartState(StateRef& child, int entryIndex) {
    if (Contains(m_activeStates, &child)) return;
    // Listed before it is entered, so that a child which asks to exit during its own Enter is
    // found active by Transition.
    m_activeStates.push_back(&child);
    child.Enter(entryIndex);
}

void StateRef::StopState(StateRef& child, int exitIndex) {
    // Taken off the list first, so a further exit request made during the child's Exit does not
    // stop it again.
    if (RemoveFirst(m_activeStates, &child)) child.Exit(exitIndex);
}

void StateRef::Execute() {
    if (!m_awaitingLoad) {
        // Children run before this node's own state. The copy lets them start or stop siblings
        // without disturbing the walk over `m_activeStates`.
        m_tempStates = m_activeStates;
        for (std::size_t i = 0; i < m_tempStates.size(); ++i) m_tempStates[i]->Execute();
        CallState(&IState::Execute);
    } else if (m_stateLoaded) {
        // The load has finished since Enter gave up waiting, so the entry resumes with the stored
        // entry index.
        ActivateState(true);
        CompleteEntry();
    }
}

void StateRef::Exit(int exitIndex) {
    // Both change before any call goes out, so entries, link walks and load routines still under
    // way for this node see that StillIn fails.
    m_entered = false;
    ++m_exitCount;
    m_exitPoint = PointAt(exitIndex);
    m_exitIndex = exitIndex;
    if (exitIndex >= 0 && !m_exitPoint) Log::Warning("Exit {0} out of range {1}", exitIndex, Name());

    m_tempStates = m_activeStates;
    // Children leave before this node's own state does. StopState follows no links, so none of
    // them starts a sibling.
    for (std::size_t i = 0; i < m_tempStates.size(); ++i) StopState(*m_tempStates[i], -1);
    CallState(&IState::Exit);
    UnLoad();
    ActivateState(false);
    m_activeStates.clear();
}

void StateRef::Reset() {
    // The children are reset but not taken off the list, so the Exit below finds them still active
    // and exits them again.
    for (std::size_t i = 0; i < m_activeStates.size(); ++i) m_activeStates[i]->Reset();
    Exit(-1);
}

void StateRef::RequestExit(std::string_view name) {
    if (m_parent) m_parent->Transition(this, name);
}

void StateRef::RequestExit(int number) { RequestExit(PointName(number, StatePointType::Exit).value_or("")); }

void StateRef::Transition(StateRef* leaving, std::string_view name) {
    if (!Contains(m_activeStates, leaving)) {
        const int entry = PointIndex(name, StatePointType::Entry);
        if (entry >= 0) StartChildStates(entry);
        return;
    }
    const int exitCount = m_exitCount;
    const int exit = leaving->PointIndex(name, StatePointType::Exit);
    // The child is stopped all the same, and leaves by no point.
    if (exit < 0) Log::Error("Unknown exit point {0} of state {1}", name, leaving->Name());
    StopState(*leaving, exit);
    if (StillIn(exitCount)) FollowLinks(*leaving, exit);
}

void StateRef::FollowLinks(const StateRef& leaving, int exitIndex) {
    const int exitCount = m_exitCount;
    const std::vector<StateLink>& links = leaving.Links();
    for (std::size_t i = 0; i < links.size() && StillIn(exitCount); ++i) {
        if (links[i].FromIndex != exitIndex) continue;
        if (StateRef* child = GetStateReference(links[i].StateID)) {
            StartState(*child, links[i].DestIndex);
        } else if (m_parent) {
            // The link's Dest becomes the name of this node's own exit, and the parent goes on
            // from there. Without a parent the link has no effect and the walk continues.
            return m_parent->Transition(this, links[i].Dest);
        }
    }
}

void StateRef::ActivateState(bool on) {
    if (m_gameObject && m_stateDefinition->DisableGameObject()) m_gameObject->SetActive(on);
    // On a proxy's first entry there is no scene yet, so a later call, once it has loaded, has to
    // show it.
    if (SceneState* scene = Require(m_context).GetSceneState(m_stateDefinition)) scene->SetActive(on);
}

void StateRef::ProcessMessage(std::string_view name, const Value& data) {
    // If a receiver sends the same name back to this node, it still reaches the states but is not
    // sent to the object again, which would go round without end.
    if (RecurseProcessMessage(name, data) || !m_gameObject || Contains(m_sending, name)) return;
    m_sending.emplace_back(name);
    try {
        m_gameObject->SendMessage(name, data);
    } catch (...) {
        // If the name stayed listed after a throw, this node would no longer pass that message to
        // its object.
        m_sending.pop_back();
        throw;
    }
    m_sending.pop_back();
}

bool StateRef::RecurseProcessMessage(std::string_view name, const Value& data) {
    m_tempStates = m_activeStates;
    for (std::size_t i = 0; i < m_tempStates.size(); ++i) {
        if (m_tempStates[i]->RecurseProcessMessage(name, data)) return true;
    }
    BindState();
    return m_state && m_state->OnMessage(name, data);
}

void StateRef::Load() {
    m_preLoadList.clear();
    BeginLoad(m_stateDefinition->LoadChildStates(), *this);
}

void StateRef::BeginLoad(bool loadChildren, StateRef& onBehalfOf) {
    const int exitCount = onBehalfOf.m_exitCount;
    m_stateLoaded = false;
    // Listed before the load is called, so an exit during that call already unloads this node.
    onBehalfOf.m_preLoadList.push_back(this);
    if (m_stateDefinition->IsProxy()) {
        BindState();
        m_context->LoadSceneState(*this);
    } else {
        CallState(&IState::Load);
    }
    if (!onBehalfOf.StillIn(exitCount)) return;

    // Most states are ready at once, and need no routine.
    if (!loadChildren && LoadingFinished()) {
        m_stateLoaded = true;
    } else {
        m_context->StartRoutine(LoadASync(loadChildren, &onBehalfOf));
    }
}

/// It runs on the machine, which owns the nodes. Once the load has been undone it must not load or report anything.
Routine StateRef::LoadASync(bool loadChildren, StateRef* onBehalfOf) {
    // The count is that of the node being entered. Children loaded ahead are not entered
    // themselves, so their own StillIn would fail.
    const int exitCount = onBehalfOf->m_exitCount;
    while (onBehalfOf->StillIn(exitCount) && !LoadingFinished()) co_await NextFrame();

    if (loadChildren) {
        for (const auto& child : m_children) {
            if (onBehalfOf->StillIn(exitCount)) child->BeginLoad(true, *onBehalfOf);
        }
        // It ends after a pass that finds every child loaded. With two unfinished children, a pass
        // waits one frame for each and then looks at all of them again.
        for (bool waited = true; waited && onBehalfOf->StillIn(exitCount);) {
            waited = false;
            for (const auto& child : m_children) {
                if (child->m_stateLoaded) continue;
                waited = true;
                co_await NextFrame();
            }
        }
    }
    // Reported only after the children, so with `loadChildren` a loaded node means that everything
    // below it is loaded too.
    if (onBehalfOf->StillIn(exitCount)) m_stateLoaded = true;
}

bool StateRef::LoadingFinished() const {
    if (m_stateDefinition->IsProxy()) return m_context->IsSceneStateLoaded(*this);
    return !m_state || m_state->IsLoaded();
}

void StateRef::UnLoad() {
    // Taken from the back, so children unload before the node that loaded them. Each is removed
    // before the call, so a nested UnLoad does not meet it again.
    while (!m_preLoadList.empty()) {
        StateRef* node = m_preLoadList.back();
        m_preLoadList.pop_back();
        node->UnLoadOwnState();
    }
}

void StateRef::UnLoadOwnState() {
    if (m_stateDefinition->IsProxy()) {
        BindState();
        m_context->UnLoadSceneState(*this);
    } else {
        CallState(&IState::UnLoad);
    }
    m_stateLoaded = false;
}
