/*
 * Shows the splash screens one after another on a real-time clock and then fades to the overlay.
 * Execute moves the sequence on, while a separate state polls the same splash through Instance()
 * and destroys its screens on leaving. Cancel links the two: it sets a flag that Execute turns
 * into an exit.
 */
#include "app/frontend/splash_screen.h"

#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/ui/faders/fade_panel.h"
#include "game/battle/the_game.h"

REFLECT(SplashScreen, StateBehaviour) {
    FIELD(m_screens);
    FIELD(m_screenTime);
}

namespace {

WorldLocal<Ref<SplashScreen>> s_instance;

/// How long the overlay stays at least, from the start of its fade.
constexpr double MinimumCoverTime = 2;

}  // namespace

class SplashScreen::state_WaitUntilFInished final : public State<SplashScreen> {
    STATE(state_WaitUntilFInished) { EXITS("exit"); }
    void Execute() override {
        SplashScreen* splash = SplashScreen::Instance();
        if (splash && !splash->Finished() && splash->GetGameObject().ActiveInHierarchy()) {
            // A level opened on its own goes on under the splash, which is left to run out.
            if (const TheGame* game = TheGame::Instance(); game && game->TestMode()) RequestExit("exit");
            return;
        }
        // Also reached after a normal finish: the flag set by Cancel makes the splash's own
        // Execute leave without waiting out its last interval.
        if (splash) splash->Cancel();
        RequestExit("exit");
    }
    void Exit() override {
        if (Owner()) Owner()->CleanUp();
    }
};

class SplashScreen::state_Cancel final : public State<SplashScreen> {
    STATE(state_Cancel) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (SplashScreen* splash = SplashScreen::Instance()) splash->Cancel();
        RequestExit("exit");
    }
};

SplashScreen* SplashScreen::Instance() { return s_instance->Get(); }

void SplashScreen::Awake() { *s_instance = this; }

void SplashScreen::OnDestroy() { *s_instance = nullptr; }

// m_fadedOut comes first because m_fadeStartTime means nothing before the fade. If the fade starts
// at 9 s and the panel is done at 9.5 s, this turns true at 11 s.
bool SplashScreen::Finished() const {
    return m_fadedOut && FadePanel::Finished() && Time::Realtime() - m_fadeStartTime >= MinimumCoverTime;
}

void SplashScreen::Cancel() {
    for (const Ref<FadeController>& screen : m_screens)
        if (screen) screen->HideImmediate();
    m_caqncelled = true;
}

void SplashScreen::CleanUp() {
    for (Ref<FadeController>& screen : m_screens) {
        if (screen) {
            GameObject& object = screen->GetGameObject();
            object.GetTransform().SetParent(nullptr);
            Destroy(&object);
        }
        screen = nullptr;
    }
    // ScreenCount() is now 0, so an Execute that still runs touches no screen.
    m_screens.clear();
}

void SplashScreen::Enter() {
    m_startTime = Time::Realtime();
    m_screenIndex = 0;
    m_fadedOut = false;
    for (int i = 0; i < ScreenCount(); ++i) {
        if (!m_screens[i]) continue;
        if (i == 0)
            m_screens[i]->ShowImmediate();
        else
            m_screens[i]->HideImmediate();
    }
}

// With three screens of 3 s, screen 1 shows at 3 s and screen 2 at 6 s, the overlay starts at 9 s
// and the exit follows at 12 s.
void SplashScreen::Execute() {
    const double now = Time::Realtime();
    int next = m_screenIndex;
    if (now - m_startTime >= m_screenTime) {
        // Counted from now, so a late frame does not shorten the next screen.
        m_startTime = now;
        ++next;
    }
    if (m_caqncelled) {
        RequestExit("exit");
        return;
    }
    if (next == m_screenIndex) return;
    // Hides the screen before the current one; the current one stays as the backdrop while the
    // next fades in over it.
    if (m_screenIndex >= 1 && m_screenIndex <= ScreenCount() && m_screens[m_screenIndex - 1])
        m_screens[m_screenIndex - 1]->HideImmediate();
    m_screenIndex = next;
    if (next < ScreenCount()) {
        if (m_screens[next]) m_screens[next]->Show();
        return;
    }
    if (m_fadedOut) {
        RequestExit("exit");
        return;
    }
    m_fadeStartTime = now;
    FadePanel::FadeOut("loading_logo");
    m_fadedOut = true;
}
