#pragma once

#include "engine/audio/sound_name.h"
#include "engine/core.h"

/// One sound of an ambient track: played once by the track's owner, or by itself at random moments.
struct ClipData {
    SoundName name;
    bool random = false;
    /// A random clip plays about this often in `minutes`.
    int quantity = 1;
    float minutes = 0;

    /// Seconds left of the last period after its play, which go to the next one.
    float carry = 0;
    /// Seconds until the next play.
    float delay = 0;

    /// Gives the length in seconds of what it played.
    float Play() const;
    void Reset();
    void Tick();

    void Check(ContentCheck& check) const;

private:
    REFLECTED_RECORD(ClipData);
    void CalculateDelay(float min_delay);
};
