#pragma once

#include <vector>

#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

/// The row of splash screens that opens the core scene: each stays for a fixed real time, fading in over the one
/// before, and then the whole screen fades to the loading overlay with the logo.
class SplashScreen final : public StateBehaviour {
public:
    /// Waits below the splash until it has finished, or cancels one whose object is off; then destroys its screens.
    class state_WaitUntilFInished;
    /// Cancels the splash, if there is one.
    class state_Cancel;

    /// The splash that woke last; none once any splash is destroyed.
    static SplashScreen* Instance();

    /// The overlay has covered the screen, and at least 2 s have passed since it began to.
    bool Finished() const;
    /// Hides every screen at once; the next frame leaves.
    void Cancel();
    /// Destroys every screen for good.
    void CleanUp();

    int ScreenIndex() const { return m_screenIndex; }
    int ScreenCount() const { return static_cast<int>(m_screens.size()); }

private:
    REFLECTED(SplashScreen);
    void Awake() override;
    void OnDestroy() override;
    void Enter() override;
    void Execute() override;

    std::vector<Ref<FadeController>> m_screens;
    float m_screenTime = 3;  ///< Real seconds that each screen stays.
    int m_screenIndex = 0;
    bool m_fadedOut = false;
    double m_startTime = 0;
    double m_fadeStartTime = 0;
    bool m_caqncelled = false;
};
