#pragma once

#include <optional>

#include "framework/core/states/state_behaviour.h"

namespace Engine {
class Texture;
}  // namespace Engine

/// The small states that authored flows are built from, and what they hand on to each other. Each reads its own
/// node's data, does one thing and leaves by a named exit.
class HelperStates final : public StateBehaviour {
public:
    class state_CableTie;
    /// Quits the application; it has no exit.
    class state_Quit;
    class state_TakeScreenshot;
    class state_Timer;
    class state_WatchAdvert;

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
