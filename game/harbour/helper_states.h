#pragma once

#include <optional>

#include "framework/core/states/state_behaviour.h"

class StateRef;
namespace Engine {
class Texture;
}  // namespace Engine
namespace Kestrune {
class IFadeController;
}  // namespace Kestrune

/// The small states that authored flows are built from, and what they hand on to each other. Each reads its own
/// node's data, does one thing and leaves by a named exit.
class HelperStates final : public StateBehaviour {
public:
    class state_AudioFade;
    class state_BlockButtons;
    class state_ButtonClickListener;
    class state_CableTie;
    class state_CheckQuestState;
    class state_CompleteQuest;
    class state_DebounceButtons;
    class state_ExitPassThru;
    class state_Hide;
    class state_HideImmediate;
    class state_NotEnoughCurrencyDialog;
    /// Quits the application; it has no exit.
    class state_Quit;
    class state_ReleaseUnusedResources;
    class state_Show;
    class state_StopAudio;
    class state_TakeScreenshot;
    class state_Timer;
    class state_WatchAdvert;

    /// The nearest state from the node up through its parents that is a fader, and carries that name unless the
    /// name is empty; none when there is no such state.
    static Kestrune::IFadeController* GetFadeController(const StateRef* stateRef, std::string_view name);

    /// The last share picture.
    static Texture* ShareImage();
    /// Its PNG bytes; none once a share has ended, or the player declined.
    static inline WorldLocal<std::optional<std::string>> ShareImageRaw;
    /// Its file name.
    static inline WorldLocal<std::string> ShareImageName;
    /// Pixels high.
    static constexpr int ShareImageHeight = 720;

    /// Real seconds that `state_WatchAdvert` waits for the service to be ready, and then for its result.
    static constexpr float ReadyTimeout = 30;
    static constexpr float ResultTimeout = 120;

private:
    REFLECTED(HelperStates);
};
