/*
 * Covers and uncovers the screen with the overlay that `Awake` registers. A fade-out names a row
 * of `Modes`, which decides the parts to show, and then starts the controller; a fade-in only
 * hides the controller and leaves the parts alone. The spinner is held back until `LateUpdate`
 * finds the screen covered and the delay over. `state_FadeIn`, `state_FadeOut` and
 * `state_FadeOutImmediate` leave at once, so a flow that must wait for the fade uses one of the
 * other two states.
 */
#include "framework/ui/faders/fade_panel.h"

#include "engine/assets/content_check.h"
#include "engine/device/preferences.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localization.h"

namespace {

struct FadeMode {
    std::string_view name;
    bool splash = false;
    bool spinner = false;
    bool logo = false;
    bool hints = false;
};

// A new row also becomes an entry of the fade-out states, through `ModeEntries`. Rows without a
// splash show the black image instead.
constexpr FadeMode Modes[] = {
    {.name = "enter"},
    {.name = "normal"},
    {.name = "loading", .splash = true, .spinner = true, .hints = true},
    {.name = "loading_logo", .splash = true, .spinner = true, .logo = true},
    {.name = "loading_plain", .spinner = true},
    {.name = "logo_only", .splash = true, .logo = true},
};

/// Real seconds. A short load never shows the spinner.
constexpr double SpinnerDelay = 0.5;
constexpr const char* NextHintKey = "hint";

WorldLocal<Ref<FadePanel>> instance;

StateEntries ModeEntries() {
    StateEntries entries;
    for (const FadeMode& mode : Modes) entries.names.emplace_back(mode.name);
    return entries;
}

// A part that is not set is skipped, so an overlay can do without a logo or a spinner.
void SetShown(const SceneElement* part, bool shown) {
    if (part) part->GetGameObject().SetActive(shown);
}

}  // namespace

REFLECT(FadePanel, StateBehaviour) {
    FIELD(m_controller);
    FIELD(m_loadingSpinner);
    FIELD(m_splashScreen);
    FIELD(m_blackImage);
    FIELD(m_logoImage);
    FIELD(m_hintsPanel);
    FIELD(m_hintsText);
}

Ref<FadePanel> FadePanel::Instance() { return *instance; }

bool FadePanel::Finished() { return Instance() && Instance()->m_controller->Finished(); }

void FadePanel::FadeOut(std::string_view mode) {
    if (Instance()) Instance()->Cover(mode.empty() ? "normal" : mode);
}

void FadePanel::FadeIn() {
    if (Instance()) Instance()->m_controller->Hide();
}

void FadePanel::Awake() {
    SetMode(false, false, false, false);
    *instance = this;
}

// The parts are set before the fade starts. An unknown mode still covers the screen, with the
// parts of the mode before.
void FadePanel::Cover(std::string_view mode) {
    SetMode(mode);
    m_controller->Show();
}

void FadePanel::SetMode(std::string_view entry_name) {
    const FadeMode* mode = FindIf(Modes, [&](const FadeMode& row) { return row.name == entry_name; });
    if (mode) SetMode(mode->splash, mode->spinner, mode->logo, mode->hints);
}

void FadePanel::SetMode(bool splash, bool spinner, bool logo, bool hints) {
    // The spinner goes off even in a mode that wants it, and its delay starts again.
    SetShown(m_loadingSpinner, false);
    m_showSpinner = spinner;
    m_spinnerRequestTime = Time::Realtime();
    SetShown(m_splashScreen, splash);
    SetShown(m_blackImage, !splash);
    SetShown(m_logoImage, logo);
    SetShown(m_hintsPanel, hints);
    if (hints) ShowNextHint();
}

void FadePanel::ShowNextHint() {
    const int index = Preferences::GetInt(NextHintKey);
    m_hintsText->SetText(Kestrune::Localization::Get(index, "hints"));
    // The index is kept in the preferences, so the hints carry on from one run to the next. The
    // sum is made as a double because adding 1 to the largest int would overflow.
    Preferences::SetInt(NextHintKey, ToInt(index + 1.0));
}

void FadePanel::LateUpdate() {
    // `Finished` is also true after a completed hide, so the mode is tested too. For a mode set at
    // 10.0 and a screen covered at 10.3, the spinner appears just after 10.5; if covered at 10.8,
    // it appears then.
    const bool covered = m_controller->Mode() == FadeController::ItemMode::Show && m_controller->Finished();
    if (covered && m_showSpinner && Time::Realtime() - m_spinnerRequestTime > SpinnerDelay) {
        SetShown(m_loadingSpinner, true);
    }
}

void FadePanel::Check(ContentCheck& check) const {
    if (!m_controller || !m_hintsPanel || !m_hintsText) {
        check.Problem("a FadePanel needs m_controller, m_hintsPanel and m_hintsText");
    }
}

class FadePanel::state_FadeIn final : public State<FadePanel> {
    STATE(state_FadeIn) { LEAVES_AT_ONCE(); }
    void Enter() override {
        if (Owner()) Owner()->m_controller->Hide();
        ExitDefault();
    }
};

class FadePanel::state_FadeOut : public State<FadePanel> {
    STATE(state_FadeOut) {
        ATTRIBUTE(ModeEntries());
        LEAVES_AT_ONCE();
    }

protected:
    void Enter() override {
        if (Owner()) Owner()->Cover(stateReference()->EntryName());
        ExitDefault();
    }
};

class FadePanel::state_FadeOutImmediate final : public state_FadeOut {
    STATE(state_FadeOutImmediate, state_FadeOut) {}
    void Enter() override {
        // At 1 the overlay is already opaque, so the `Show` that follows has nothing left to fade.
        if (Owner()) Owner()->m_controller->SetValue(1);
        state_FadeOut::Enter();
    }
};

class FadePanel::state_FadeWait : public State<FadePanel> {
    STATE(state_FadeWait) {}
    void Execute() override {
        // Without an overlay or a controller it leaves at once, as there would be no fade to end
        // the wait.
        if (!Owner() || !Owner()->m_controller || Owner()->m_controller->Finished()) ExitDefault();
    }
};

class FadePanel::state_FadeOutAndWait final : public state_FadeWait {
    STATE(state_FadeOutAndWait, state_FadeWait) { ATTRIBUTE(ModeEntries()); }
    // It does not exit here: the inherited `Execute` does so once the controller has finished.
    // `Cover` has switched the mode to `Show` by then, so an earlier, finished hide does not end
    // the wait.
    void Enter() override {
        if (Owner()) Owner()->Cover(stateReference()->EntryName());
    }
};
