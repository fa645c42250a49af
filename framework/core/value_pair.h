#pragma once

#include "engine/core.h"

/// A text under a key, in authored data.
struct ValuePair {
    std::string Key;
    std::string Value;

    REFLECTED_RECORD(ValuePair);
};
