#pragma once

#include <deque>
#include <optional>

#include "framework/core/states/state_behaviour.h"
#include "framework/scripting/trees/node.h"
#include "framework/ui/dialogs/dialog_data.h"
#include "game/combat/projectiles/swipe_target.h"

/// Shows the queued providers of lines one after the other over the play field, and each provider's lines one by one.
/// Requesters queue a provider and go on; the provider hears when its last line is done.
class DialogManager final : public StateBehaviour {
public:
    class state_ListenForDialogs;
    class state_ShowDialogs;

    /// Queued by the look-around when it leaves having fired at a chosen target, and otherwise.
    Ref<DialogObject> TargetSetDialog;
    Ref<DialogObject> NoTargetSetDialog;

    /// The manager in force; none before one woke.
    static DialogManager* Instance() { return *s_instance; }
    /// Without a manager in force one is looked for among the active objects; without one the request is dropped.
    static void RequestDialog(IDialogDataProvider& provider);
    /// As `RequestDialog`, for a warning that cannot wait: it is said next, and a line that waits for the player gives
    /// way to it. That line is put aside, its provider not told that it is done, and comes back as it was once the
    /// warning has been said.
    static void RequestWarning(IDialogDataProvider& provider);
    /// The restrictions on the player's ship in force.
    static TutorialFlags Flags() { return *s_flags; }
    static void SetFlags(TutorialFlags flags) { *s_flags = flags; }
    /// False while firing is disabled, or while the current line ends by its button, shown or not.
    static bool FiringEnabled();

    IDialogDataProvider* ActiveProvider() const { return m_activeProvider.Get(); }
    void SetActiveProvider(IDialogDataProvider* provider) { m_activeProvider = provider; }
    /// None between providers.
    const DialogData* ActiveData() const { return m_activeData ? &*m_activeData : nullptr; }
    /// Providers waiting, oldest first.
    int QueueLength() const { return static_cast<int>(m_dialogQ.size()); }
    /// Seconds the current line has been up, on the real-time clock, not counting pauses of the battle.
    float LineTime() const { return m_timer; }
    bool LineVisible() const { return m_visible; }

    /// Starts showing one line: it appears after its delay.
    void ShowDialog(const DialogData& data);
    /// Places the overlay's pointers for the current line.
    void UpdateDialog();
    /// Whether the line, which must be the current one, has ended. A set `debounce` holds back the lines that a press
    /// ends until that press is released, and is cleared then.
    bool Complete(bool& debounce, const DialogData& data);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    REFLECTED(DialogManager);
    void Awake() override;
    void OnDestroy() override;
    static DialogManager* Found();
    Routine AppearAfterDelay(float delay);
    Routine ApplyExitFlags(TutorialFlags flags);
    /// Ends the line's routine and any restriction it would set.
    void CancelLine();
    /// Ends the lines of the active provider: the overlay, the clock and, after this frame, the flags.
    void EndProvider();
    /// Takes the current line off the overlay for a warning, leaving its provider unfinished and its restrictions as
    /// they are until the warning's line sets its own.
    void SetAside();
    static bool GamePaused();

    std::deque<Ref<IDialogDataProvider>> m_dialogQ;
    /// A warning at the front of the queue, not yet taken from it.
    Ref<IDialogDataProvider> m_warning;
    /// A provider whose line gave way to a warning: it is taken again before the queue, at that line.
    struct PutAside {
        Ref<IDialogDataProvider> provider;
        int index = 0;
        bool appeared = false;  ///< Its line had been shown, and comes back without its delay.
    };
    std::optional<PutAside> m_aside;
    float m_timer = 0;
    bool m_visible = false;
    bool m_dismissed = false;
    bool m_tapMade = false;
    bool m_deflectSuccess = false;
    Ref<ISwipeTarget> m_deflectTarget;
    /// The last line shown stopped the game clock, and nothing has started it since.
    bool m_frozen = false;
    Ref<IDialogDataProvider> m_activeProvider;
    std::optional<DialogData> m_activeData;
    RoutineHandle m_lineRoutine;

    static inline WorldLocal<Ref<DialogManager>> s_instance;
    static inline WorldLocal<TutorialFlags> s_flags;
};

/// A scripted action that says its lines and succeeds once they are done; it succeeds at once without lines.
class DialogAction final : public Kestrune::BT::ActionNode, public IDialogDataProvider {
public:
    const std::vector<DialogData>& Data() const override { return m_dialogData; }
    void SetData(std::vector<DialogData> data) { m_dialogData = std::move(data); }
    bool KeepVisibleOnExit() const override { return m_keepVisibleOnExit; }
    void OnDialogComplete() override { SetResult(Kestrune::BT::NodeResult::Success); }
    TutorialFlags ExitFlags() const override { return TutorialFlags::None; }

    void StartNode() override;
    void TickNode() override {}

private:
    REFLECTED(DialogAction);

    std::vector<DialogData> m_dialogData;
    bool m_keepVisibleOnExit = false;
};
