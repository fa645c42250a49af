#pragma once

#include <optional>

#include "framework/core/states/state_behaviour.h"

/// The small states that authored flows are built from, and what they hand on to each other.
class HelperStates final : public StateBehaviour {
public:
    /// The PNG bytes of the last picture to share; none once a share has ended.
    static inline WorldLocal<std::optional<std::string>> ShareImageRaw;
    /// Its file name.
    static inline WorldLocal<std::string> ShareImageName;

private:
    REFLECTED(HelperStates);
};
