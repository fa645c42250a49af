/*
 * Decides which buttons work, offers their clicks to listeners and keeps their look in step.
 * Locks, the stack of filters and the hints are shared by all buttons of a world, in `rules`.
 * Changing them fires `OnFilterUpdated`, on which an enabled button evaluates its state at once
 * and its look some frames later. A click is judged by that stored state and then offered round,
 * and the result chooses the sound. Each pushed filter stays on the stack until it is popped.
 */
#include "framework/ui/buttons/button_handler.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "framework/core/simple_stack.h"
#include "framework/ui/buttons/journey_element.h"

namespace {

/// Frames. One filter often follows another within a few, and the buttons are not to flicker in between.
constexpr int VisualDelay = 4;

struct ButtonRules {
    std::optional<IdentifierList> m_lockedButtons;
    SimpleStack<std::optional<IdentifierList>> m_buttonFilterStack{10};
    IdentifierList m_activeButtonHints;
};

WorldLocal<ButtonRules> rules;

bool Holds(const IdentifierList& list, const Identifier* id) { return id && Contains(list, id); }

/// None sorts below every priority.
std::optional<int> PriorityOf(const ButtonHandler::ButtonHandlerDelegate::Handler& handler) {
    const auto* owner = Cast<IButtonHandlerPriority>(handler.Owner());
    return owner ? std::optional(owner->Priority()) : std::nullopt;
}

/// A lock means "not yet", and shows as such on a button that has a look for it, so that a player can tell what is
/// still to be earned from what a dialog holds back only for now, which looks merely disabled.
std::string_view GroupOf(ButtonState state, const GameObjectGroups& groups) {
    constexpr std::string_view LockedLook = "locked";
    if (state == ButtonState::Locked &&
        FindIf(groups.Groups(), [&](const auto& group) { return EqualsIgnoreCase(group.Name, LockedLook); }))
        return LockedLook;
    if (state == ButtonState::Disabled || state == ButtonState::Locked) return "disabled";
    return state == ButtonState::Active ? "enabled" : "normal";
}

}  // namespace

REFLECT(ButtonHandler, Component) {
    FIELD(ButtonIdentifier);
    FIELD(m_groups);
    FIELD(m_buttonHints);
    FIELD(m_successAudio);
    FIELD(m_rejectedAudio);
    METHOD(StateBehaviourButton);
    METHOD(BindValue);
}

const std::optional<IdentifierList>& ButtonHandler::LockedButtons() { return rules->m_lockedButtons; }

// A lock also changes what `EvaluateState` gives, so the filter event is fired too: the buttons
// listen to that one alone.
void ButtonHandler::SetLockedButtons(std::optional<IdentifierList> buttons) {
    rules->m_lockedButtons = std::move(buttons);
    (*OnFilterUpdated)();
    (*OnLockedButtonsUpdated)();
}

void ButtonHandler::LockButtons(const IdentifierList& buttons) {
    // The change is made on a copy and assigned in one go, so listeners are told once for the
    // whole list. Null and repeated ids are left out.
    IdentifierList locked = LockedButtons().value_or(IdentifierList());
    for (Identifier* id : buttons) {
        if (id && !Contains(locked, id)) locked.push_back(id);
    }
    SetLockedButtons(std::move(locked));
}

void ButtonHandler::UnLockButtons(const IdentifierList& buttons) {
    IdentifierList locked = LockedButtons().value_or(IdentifierList());
    std::erase_if(locked, [&](Identifier* id) { return Contains(buttons, id); });
    SetLockedButtons(std::move(locked));
}

void ButtonHandler::UnLockAllButtons() {
    // This leaves an empty list, not none, and fires nothing if no list was ever set.
    if (LockedButtons()) SetLockedButtons(IdentifierList());
}

const std::optional<IdentifierList>& ButtonHandler::ButtonFilter() { return rules->m_buttonFilterStack.Current; }

void ButtonHandler::PushButtonFilters(IdentifierList filters) {
    rules->m_buttonFilterStack.Push(std::move(filters));
    (*OnFilterUpdated)();
}

void ButtonHandler::PopButtonFilters() {
    rules->m_buttonFilterStack.Pop();
    (*OnFilterUpdated)();
}

void ButtonHandler::AddButtonHint(Identifier* id) {
    if (Contains(rules->m_activeButtonHints, id)) return;
    rules->m_activeButtonHints.push_back(id);
    (*OnFilterUpdated)();
}

void ButtonHandler::RemoveButtonHint(Identifier* id) {
    if (RemoveFirst(rules->m_activeButtonHints, id)) (*OnFilterUpdated)();
}

// A lock outweighs any filter. With the filter {A, B}, A is `Active`, B is `Normal` and C is
// `Disabled`; once B is locked it is `Locked`, though the filter still holds it. A null id is
// never locked, but a filter with entries disables it.
ButtonState ButtonHandler::EvaluateState(const Identifier* id) {
    if (LockedButtons() && Holds(*LockedButtons(), id)) return ButtonState::Locked;
    const auto& filter = ButtonFilter();
    if (!filter || filter->empty()) return ButtonState::Normal;
    if (!Holds(*filter, id)) return ButtonState::Disabled;
    return filter->front() == id ? ButtonState::Active : ButtonState::Normal;
}

void ButtonHandler::StateBehaviourButton(std::string_view name) {
    // A button that refuses clicks never reaches the handlers. It sounds the same as a click that
    // no handler took.
    const bool taken = AcceptsClicks() && OfferClick(name);
    const SoundName& sound = taken ? m_successAudio : m_rejectedAudio;
    if (!sound.Empty()) Audio::Play(sound);
}

bool ButtonHandler::OfferClick(std::string_view name) {
    const auto subscribed = OnButtonClick->Snapshot();
    if (!subscribed) return false;
    // The copy can be sorted without disturbing the order of subscription.
    ButtonHandlerDelegate::Handlers handlers = *subscribed;
    std::ranges::stable_sort(handlers, {}, &PriorityOf);
    // The ascending order is walked from its end. If A, B, C and D subscribed in turn and only B
    // and D have a priority, both 2000, the sort gives A, C, B, D and the click goes to D, B, C,
    // A. Each is checked for being alive just before its call, as an earlier handler may have
    // destroyed its owner.
    return std::any_of(handlers.rbegin(), handlers.rend(),
                       [&](const auto& handler) { return handler.IsAlive() && handler(name, *this); });
}

void ButtonHandler::UpdateState(int visualDelay) {
    m_state = EvaluateState();
    // A further update starts the count again: one that comes when 2 of 4 frames are left sets it
    // back to 4. Clicks follow the new state meanwhile.
    m_delayVisdualState = std::max(visualDelay, 0);
    if (m_delayVisdualState == 0) UpdateVisualState();
}

void ButtonHandler::UpdateVisualState() {
    if (m_groups) m_groups->SetCurrentGroupName(GroupOf(m_state, *m_groups));
    for (JourneyElement* marker : m_buttonHints) {
        if (!marker) continue;
        if (Holds(rules->m_activeButtonHints, marker->Id())) {
            marker->Show();
        } else {
            marker->Hide();
        }
    }
}

void ButtonHandler::HandleFilterUpdated() { UpdateState(VisualDelay); }

void ButtonHandler::BindValue(const Value& value) {
    if (Identifier* id = value.If<Identifier>()) ButtonIdentifier = id;
}

void ButtonHandler::OnEnable() {
    // Changes made while the button was disabled went unheard, so state and look are brought up to
    // date here without delay.
    UpdateState(0);
    OnFilterUpdated->Add(this, &ButtonHandler::HandleFilterUpdated);
}

void ButtonHandler::OnDisable() { OnFilterUpdated->Remove(this, &ButtonHandler::HandleFilterUpdated); }

void ButtonHandler::Update() {
    // A delay of 4 refreshes the look in the fourth `Update`; at 0 the count stands still.
    if (m_delayVisdualState > 0 && --m_delayVisdualState == 0) UpdateVisualState();
}
