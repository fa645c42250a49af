#pragma once

#include "engine/core.h"

/// A picture as an importer makes one: read from a file of its own kind, "NAME.flag", which may be empty.
struct Flag : Asset {
    REFLECTED(Flag);
};

/// Flies a flag, or holds a chart that may name one: what a scene keeps its assets in use by.
struct Mast final : Component {
    Ref<Flag> flag;
    Ref<Asset> chart;

    REFLECTED(Mast);
};
