#pragma once

#include "engine/audio/sound_name.h"
#include "framework/core/game_object_groups.h"
#include "framework/ui/identifier.h"

class JourneyElement;

using IdentifierList = std::vector<Ref<Identifier>>;

enum class ButtonState {
    Normal,
    Disabled,       ///< A filter is in force and does not hold it.
    Active,         ///< The first entry of the filter in force, which is shown emphasised.
    Locked,         ///< In the locked list.
    NormalDisabled  ///< Only ever set by code: it looks normal and refuses clicks.
};
REFLECT_ENUM(ButtonState, Normal, Disabled, Active, Locked, NormalDisabled);

/// The role of a listener on the click bus that goes before those without it, the highest priority first.
class IButtonHandlerPriority {
public:
    virtual ~IButtonHandlerPriority() = default;

    virtual int Priority() const = 0;
};

/// Puts a button's clicks on the game-wide bus, unless a lock or a filter forbids it, and shows which is the case.
class ButtonHandler final : public Component {
public:
    enum Priority { Low = 1000, Normal = 2000, High = 3000, Highest = 4000 };

    /// Its handlers get the name of the click and the button, and give whether they took the click.
    using ButtonHandlerDelegate = BasicEvent<bool, std::string_view, ButtonHandler&>;

    /// A click is offered by priority, and otherwise to the latest subscriber first, until one takes it.
    static inline WorldLocal<ButtonHandlerDelegate> OnButtonClick;
    /// After a change of locks, filters or hints.
    static inline WorldLocal<Event<>> OnFilterUpdated;
    static inline WorldLocal<Event<>> OnLockedButtonsUpdated;

    /// None before the first lock or assignment.
    static const std::optional<IdentifierList>& LockedButtons();
    static void SetLockedButtons(std::optional<IdentifierList> buttons);
    static void LockButtons(const IdentifierList& buttons);
    static void UnLockButtons(const IdentifierList& buttons);
    static void UnLockAllButtons();

    /// While the filter in force is not empty, only the buttons in it work.
    static const std::optional<IdentifierList>& ButtonFilter();
    static void PushButtonFilters(IdentifierList filters);
    static void PopButtonFilters();

    static void AddButtonHint(Identifier* id);
    static void RemoveButtonHint(Identifier* id);

    static ButtonState EvaluateState(const Identifier* id);

    Ref<Identifier> ButtonIdentifier;

    /// The click. It goes by the stored state, which is not evaluated again.
    void StateBehaviourButton(std::string_view name);

    ButtonState State() const { return m_state; }
    void SetState(ButtonState state) { m_state = state; }
    bool AcceptsClicks() const { return m_state == ButtonState::Normal || m_state == ButtonState::Active; }
    const std::string& SuccessAudio() const { return m_successAudio.text; }
    const std::string& RejectedAudio() const { return m_rejectedAudio.text; }

    ButtonState EvaluateState() const { return EvaluateState(ButtonIdentifier); }
    /// Evaluates the state at once; the look follows after that many frames.
    void UpdateState(int visualDelay);
    void UpdateVisualState();
    void HandleFilterUpdated();
    /// Takes an `Identifier`, without evaluating the state, and ignores anything else.
    void BindValue(const Value& value);

private:
    REFLECTED(ButtonHandler);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool OfferClick(std::string_view name);

    Ref<GameObjectGroups> m_groups;  ///< "normal", "disabled" and "enabled", and "locked" if a lock looks otherwise.
    std::vector<Ref<JourneyElement>> m_buttonHints;
    SoundName m_successAudio{"ButtonSuccess"};
    SoundName m_rejectedAudio{"ButtonRejected"};
    ButtonState m_state = ButtonState::Normal;
    int m_delayVisdualState = 0;  ///< Frames until the look is refreshed; 0 when nothing is pending.
};
