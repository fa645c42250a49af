/*
 * Plays queued dialog through two states that share the manager's fields. The listening state
 * picks the next provider and makes it active; the showing state walks through that provider's
 * lines, starting each with ShowDialog and asking Complete on each update whether it has ended. A
 * line appears from a routine, which also sets the firing restrictions, the game clock and the
 * trajectory. A warning jumps the queue and can push the current line into m_aside, from where the
 * listening state brings it back. Each state leaves through the exit named "exit", and leaving the
 * showing state either ends the provider or sets it aside.
 */
#include "game/script/dialog_manager.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/time_manager.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/battle/hud/hud.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/campaign/tutorial_ui.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship_manager.h"
#include "game/combat/throwables/deflector_swipe.h"
#include "game/combat/turrets/ship_turret.h"

using enum DialogData::TapType;

namespace {

/// Between two providers, in real seconds.
constexpr float c_showDelay = 0.3f;
/// For a time-out line without a time of its own.
constexpr float c_defaultTimeOut = 4;

Ship* PlayerShip() {
    ShipManager* fleet = ShipManager::Available() ? &ShipManager::Instance() : nullptr;
    return fleet ? fleet->PlayerShip() : nullptr;
}

ShipTurret* PlayerTurret() {
    const Ship* ship = PlayerShip();
    return ship ? ship->Turret() : nullptr;
}

void HideTrajectory() {
    if (ShipTurret* turret = PlayerTurret()) turret->HideTrajectory();
}

/// The HUD's weapons are put away while a character speaks.
void ShowWeapons(bool shown) {
    FadeController* weapons = Hud::Instance() ? Hud::Instance()->WeaponsPanel() : nullptr;
    if (!weapons) return;
    if (shown) {
        weapons->Show();
    } else {
        weapons->Hide();
    }
}

/// Moves the rectangle so that its pivot falls on the window pixel, in its parent's plane.
void PlaceAt(RectTransform& rect, const Vector2& screenPoint) {
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    const Rect shown = rect.ScreenRect();
    const Vector2 pivot = rect.Pivot();
    // The window position of the pivot as it is now: a rectangle at x 100, 50 wide, with pivot 0.5
    // has it at 125. The rectangle is then moved by the difference between this point and the
    // wanted one, both taken in the parent's plane, so its anchors need not be known.
    const Vector2 current{shown.x + pivot.x * shown.width, shown.y + pivot.y * shown.height};
    const std::optional<Vector2> from = parent->ScreenToLocal(current);
    const std::optional<Vector2> to = parent->ScreenToLocal(screenPoint);
    if (from && to) rect.SetAnchoredPosition(rect.AnchoredPosition() + (*to - *from));
}

/// A line that ends only by something the player does.
bool WaitsForPlayer(const DialogData& line) {
    return line.m_tapType == OnUp || line.m_tapType == OnDown || line.m_tapType == Button || line.m_tapType == Deflect;
}

std::optional<Vector2> ScreenPointOf(const Vector3& position) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    const Vector3 screen = camera->WorldToScreenPoint(position);
    // A negative depth lies behind the camera, where the projected x and y would point at a false
    // place on the screen.
    if (screen.z < 0) return {};
    return Vector2{screen.x, screen.y};
}

}  // namespace

// Waits out a short gap, then makes one provider active and exits. With nothing to show it stays
// here, and as the gap has already run out, a provider queued later is taken on the next update.
class DialogManager::state_ListenForDialogs final : public State<DialogManager> {
    STATE(state_ListenForDialogs) {}

    void Enter() override { m_showDelay = c_showDelay; }

    void Execute() override {
        // Real time is needed because a line put aside may have left the game clock stopped.
        m_showDelay -= Time::UnscaledDeltaTime();
        if (m_showDelay > 0) return;
        DialogManager& owner = *Owner();
        // Once the warning it gave way to has been said, a line put aside comes back before the queue goes on.
        if (owner.m_aside && !owner.m_warning) {
            if (IDialogDataProvider* provider = owner.m_aside->provider.Get()) {
                // m_aside stays set on this path: the showing state reads the line index from it
                // on entry and clears it there. It is reset below only when its provider is gone.
                owner.SetActiveProvider(provider);
                return RequestExit("exit");
            }
            owner.m_aside.reset();
        }
        while (!owner.m_dialogQ.empty()) {
            IDialogDataProvider* provider = owner.m_dialogQ.front().Get();
            owner.m_dialogQ.pop_front();
            // The mark must go once the warning leaves the queue. If it stayed, a warning whose
            // own line waits for the player would be made to give way to itself.
            if (provider == owner.m_warning.Get()) owner.m_warning = nullptr;
            if (!provider) continue;
            // Nothing to show: it is done at once, and the queue goes on.
            if (provider->Data().empty()) {
                provider->OnDialogComplete();
                continue;
            }
            owner.SetActiveProvider(provider);
            return RequestExit("exit");
        }
    }

    float m_showDelay = 0;
};

// Goes through the active provider's lines by index. Exit decides what becomes of the provider by
// looking at m_aside: if that names the active provider the line is only taken down, otherwise the
// provider is finished.
class DialogManager::state_ShowDialogs final : public HandleButtonsState<DialogManager> {
    STATE(state_ShowDialogs) {}

    void Enter() override {
        HandleButtonsState::Enter();
        DialogManager& owner = *Owner();
        const IDialogDataProvider* provider = owner.ActiveProvider();
        m_index = 0;
        bool appeared = false;
        // Resumes a provider that gave way to a warning. If it was put aside at index 2 with the
        // line already shown, it starts again at index 2 and without the delay.
        if (owner.m_aside && owner.m_aside->provider.Get() == provider) {
            m_index = owner.m_aside->index;
            appeared = owner.m_aside->appeared;
            owner.m_aside.reset();
        }
        if (provider && m_index < CountOf(provider->Data())) {
            // A copy, so that dropping the delay does not change the provider's own data.
            DialogData line = provider->Data()[m_index];
            if (appeared) line.m_delay = 0;
            owner.ShowDialog(line);
        }
        // A press already held on entry belongs to whatever came before, so it must be released
        // before a press can end a line.
        m_debounce = Input::PointerHeld();
        if (const Ship* ship = PlayerShip())
            m_deflector = ship->GetComponentInChildren<DeflectorSwipe>(Inactive::Include);
        if (m_deflector) m_deflector->OnSwipe.Add(this, &state_ShowDialogs::HandleSwipe);
        ShowWeapons(false);
    }

    void Execute() override {
        DialogManager& owner = *Owner();
        const IDialogDataProvider* provider = owner.ActiveProvider();
        if (!provider || !owner.ActiveData()) return RequestExit("exit");
        // A warning cannot wait for the player, so a line that does gives way to it, shown yet or not.
        if (owner.m_warning && !owner.m_aside && WaitsForPlayer(*owner.ActiveData()) && !GamePaused()) {
            // m_visible is stored so that a line still waiting to appear comes back with its full
            // delay, while one already seen does not wait again.
            owner.m_aside = PutAside{owner.ActiveProvider(), m_index, owner.m_visible};
            return RequestExit("exit");
        }
        const TutorialUI* overlay = TutorialUI::Instance();
        // While the overlay is hidden, as during a delay, the line is not checked for its end and
        // pointer presses are not recorded.
        if (!overlay || overlay->Hidden()) return;
        owner.UpdateDialog();
        if (!owner.Complete(m_debounce, *owner.ActiveData())) return;
        ++m_index;
        // With three lines the index reaches 3 after the last one, and Exit then finishes the
        // provider.
        if (m_index >= CountOf(provider->Data())) return RequestExit("exit");
        owner.ShowDialog(provider->Data()[m_index]);
    }

    // Buttons only leave a mark here; Complete acts on it when the line is next checked.
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (GameExtensionMethods::IsButton(name, "dismiss")) {
            Owner()->m_dismissed = true;
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "tap_button")) {
            Owner()->m_tapMade = true;
            return true;
        }
        return false;
    }

    void HandleSwipe(Projectile&, ISwipeTarget& target) {
        DialogManager& owner = *Owner();
        // Only a swipe at the target picked when the line appeared counts. For a line without such
        // a target m_deflectTarget is null and no swipe matches.
        if (&target == owner.m_deflectTarget.Get()) owner.m_deflectSuccess = true;
    }

    void Exit() override {
        HandleButtonsState::Exit();
        // Unsubscribing comes before the owner test, so the handler is removed even when the
        // manager is already gone.
        if (m_deflector) m_deflector->OnSwipe.Remove(this, &state_ShowDialogs::HandleSwipe);
        m_deflector = nullptr;
        DialogManager* owner = Owner().Get();
        if (!owner) return;
        if (owner->m_aside && owner->m_aside->provider.Get() == owner->ActiveProvider()) {
            owner->SetAside();
        } else {
            owner->EndProvider();
        }
    }

    int m_index = 0;
    bool m_debounce = false;
    Ref<DeflectorSwipe> m_deflector;
};

REFLECT(DialogManager, StateBehaviour) {
    FIELD(TargetSetDialog);
    FIELD(NoTargetSetDialog);
    EXITS();
}

REFLECT(DialogAction, Kestrune::BT::ActionNode) {
    FIELD(m_dialogData);
    FIELD(m_keepVisibleOnExit);
}

DialogManager* DialogManager::Found() {
    if (!Instance()) *s_instance = FindObjectOfType<DialogManager>();
    return Instance();
}

void DialogManager::RequestDialog(IDialogDataProvider& provider) {
    if (DialogManager* manager = Found()) manager->m_dialogQ.emplace_back(&provider);
}

void DialogManager::RequestWarning(IDialogDataProvider& provider) {
    DialogManager* manager = Found();
    if (!manager) return;
    // Both steps are needed: the place at the front makes the warning next, and the mark makes the
    // showing state interrupt a line that waits for the player.
    manager->m_dialogQ.emplace_front(&provider);
    manager->m_warning = &provider;
}

bool DialogManager::FiringEnabled() {
    if (HasAny(Flags(), TutorialFlags::DisableFiring)) return false;
    const DialogManager* manager = Instance();
    return !(manager && manager->ActiveData() && manager->ActiveData()->m_tapType == Button);
}

bool DialogManager::GamePaused() {
    const TheGame* game = TheGame::Instance();
    return game && game->GamePaused();
}

void DialogManager::Awake() {
    *s_instance = this;
    m_dialogQ.clear();
    m_warning = nullptr;
    m_aside.reset();
    m_timer = 0;
    SetFlags(TutorialFlags::None);
}

void DialogManager::OnDestroy() {
    // Cleared only by the manager in force, so destroying an older one does not unseat its
    // successor.
    if (Instance() == this) *s_instance = nullptr;
}

void DialogManager::Enter() { SetFlags(TutorialFlags::None); }

void DialogManager::Execute() {
    // Time counts from when the line appears, so its delay does not use up its time-out.
    if (m_activeData && m_visible && !GamePaused()) m_timer += TimeManager::deltaTime();
}

void DialogManager::Exit() {
    CancelLine();
    // What was put aside belongs to the battle that is over.
    m_aside.reset();
    // Between providers there is no active line, so an overlay that its provider asked to keep
    // visible is not hidden here.
    if (m_activeData)
        if (TutorialUI* overlay = TutorialUI::Instance()) overlay->Hide();
    m_activeData.reset();
}

void DialogManager::ShowDialog(const DialogData& data) {
    CancelLine();
    m_activeData = data;
    // These marks belong to a single line; a tap or dismissal left over from the previous one
    // could otherwise end this one at once.
    m_visible = m_dismissed = m_tapMade = m_deflectSuccess = false;
    m_timer = 0;
    m_deflectTarget = nullptr;
    // Without a delay the previous line's overlay is left up until the routine replaces it, which
    // avoids a gap between two lines.
    if (data.m_delay > 0) {
        if (TutorialUI* overlay = TutorialUI::Instance()) overlay->Hide();
        HideTrajectory();
    }
    m_lineRoutine = StartRoutine(AppearAfterDelay(data.m_delay));
}

Routine DialogManager::AppearAfterDelay(float delay) {
    // While the line before has the game clock stopped, the delay runs on real time, or it would never end.
    float waited = 0;
    // The wait comes before the test, so even a delay of 0 takes one frame. With frames of 0.25
    // seconds a delay of 0.5 takes two.
    do {
        co_await NextFrame();
        waited += m_frozen ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    } while (waited < delay);
    while (GamePaused()) co_await NextFrame();
    if (!m_activeData) co_return;
    const DialogData& data = *m_activeData;
    // Restrictions and clock change only now, so the previous line's settings hold through this
    // line's delay. A line that does not freeze the game also restarts a clock the previous one
    // had stopped.
    SetFlags(data.m_flags);
    Time::SetScale(data.m_freezeGame ? 0 : 1);
    m_frozen = data.m_freezeGame;
    TutorialUI* overlay = TutorialUI::Instance();
    if (overlay) overlay->Show(data);
    // A layout that points at a deflection points at the level's first swipe target.
    if (RectTransform* pointer = overlay ? overlay->DeflectPointer() : nullptr;
        pointer && pointer->GetGameObject().ActiveInHierarchy()) {
        const SceneRoot* root = SceneRoot::Instance();
        if (root && !root->SwipeTargets().empty()) m_deflectTarget = root->SwipeTargets().front();
    }
    if (GameObject* target = data.m_trajectoryTo.Get()) {
        if (ShipTurret* turret = PlayerTurret()) turret->ShowTrajectory(target->GetTransform());
    } else {
        HideTrajectory();
    }
    // Set last: until then Complete refuses the line and its timer stands still.
    m_visible = true;
}

void DialogManager::CancelLine() {
    m_lineRoutine.Stop();
    m_lineRoutine = {};
}

// The line's restrictions stay for the rest of the frame in which it ended. This routine is not
// kept in m_lineRoutine, so CancelLine does not stop it.
Routine DialogManager::ApplyExitFlags(TutorialFlags flags) {
    co_await EndOfFrame();
    SetFlags(flags);
}

void DialogManager::EndProvider() {
    CancelLine();
    m_visible = false;
    // The provider stays the active one until the next is taken from the queue, and its last line stays the active
    // line while it hears that it is complete.
    if (IDialogDataProvider* provider = m_activeProvider.Get()) {
        // A provider that stays visible keeps the overlay and trajectory as they are, and the
        // weapons put away, but its completion, the clock and the flags are handled all the same.
        if (!provider->KeepVisibleOnExit()) {
            if (TutorialUI* overlay = TutorialUI::Instance()) overlay->Hide();
            HideTrajectory();
            ShowWeapons(true);
        }
        provider->OnDialogComplete();
        // The pause menu owns the clock while it is up.
        if (!GamePaused()) Time::SetScale(1);
        m_frozen = false;
        StartRoutine(ApplyExitFlags(provider->ExitFlags()));
    }
    // With no active line, FiringEnabled is no longer held back by a line that ends by its button.
    m_activeData.reset();
}

// The clock and m_frozen are left alone too. If this line had stopped the game, the warning's
// delay therefore runs on real time.
void DialogManager::SetAside() {
    CancelLine();
    m_visible = false;
    if (TutorialUI* overlay = TutorialUI::Instance()) overlay->Hide();
    HideTrajectory();
    m_activeData.reset();
}

void DialogManager::UpdateDialog() {
    TutorialUI* overlay = TutorialUI::Instance();
    if (!overlay || !m_activeData) return;
    if (RectTransform* pointer = overlay->TapPointer()) {
        std::optional<Vector2> point;
        // A trajectory target takes precedence over the layout's first tap marker. If that target
        // is behind the camera there is no fallback to the marker, and the pointer stays where it
        // was.
        if (const GameObject* target = m_activeData->m_trajectoryTo.Get()) {
            point = ScreenPointOf(target->GetTransform().Position());
        } else if (!overlay->TapPositions().empty() && overlay->TapPositions()[0]) {
            const RectTransform& marker = *overlay->TapPositions()[0];
            const Rect rect = marker.ScreenRect();
            point = Vector2{rect.x + marker.Pivot().x * rect.width, rect.y + marker.Pivot().y * rect.height};
        }
        if (point) PlaceAt(*pointer, *point);
    }
    if (RectTransform* pointer = overlay->DeflectPointer(); pointer && m_deflectTarget)
        if (const std::optional<Vector2> point = ScreenPointOf(m_deflectTarget->position())) PlaceAt(*pointer, *point);
}

bool DialogManager::Complete(bool& debounce, const DialogData& data) {
    // The press is remembered because an OnUp line ends on the release, which may come many frames
    // later.
    if (Input::PointerPressed())
        if (const TutorialUI* overlay = TutorialUI::Instance(); overlay && overlay->InTapZone(Input::PointerPosition()))
            m_tapMade = true;
    // Compared by address, not by content: a caller must pass the line that ActiveData() points
    // to, and a copy is refused.
    if (!m_activeData || &data != &*m_activeData || !m_visible) return false;
    // Under the pause menu a line stays as it is.
    if (GamePaused()) return false;
    switch (data.m_tapType) {
        case None: return true;
        case TimeOut: {
            const float duration = data.m_timeOutDuration > 0 ? data.m_timeOutDuration : c_defaultTimeOut;
            // A line gives way after three quarters of its time when another provider is waiting.
            // With the default of 4 seconds it ends after 4, or after 3 with a queue.
            return m_timer > duration || (m_timer > 0.75f * duration && !m_dialogQ.empty());
        }
        default: break;
    }
    // Lines of type None and TimeOut have returned by now, so this holds back only those the
    // player ends. The frame of the release still returns false, so that release cannot end an
    // OnUp line.
    if (debounce) {
        if (Input::PointerReleased()) debounce = false;
        return false;
    }
    // Only the press is tested against the tap zone, so an OnUp line ends wherever the pointer is
    // released.
    if (m_tapMade && ((data.m_tapType == OnUp && Input::PointerReleased()) ||
                      (data.m_tapType == OnDown && Input::PointerPressed()))) {
        m_tapMade = false;
        return true;
    }
    if (data.m_tapType == Deflect && m_deflectSuccess) {
        m_deflectSuccess = false;
        return true;
    }
    if (data.m_tapType == Button && m_dismissed) {
        // The tap that dismissed the line fires no shot.
        if (Ship* ship = PlayerShip()) ship->SetDebounce(true);
        m_dismissed = false;
        return true;
    }
    return false;
}

void DialogAction::StartNode() {
    // TickNode does nothing, so this result stands until the manager reports the last line done
    // through OnDialogComplete.
    SetResult(Kestrune::BT::NodeResult::Running);
    if (m_dialogData.empty()) return SetResult(Kestrune::BT::NodeResult::Success);
    DialogManager::RequestDialog(*this);
}
