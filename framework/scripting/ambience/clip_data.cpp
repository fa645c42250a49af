/*
 * Spreads the plays of a random clip over time. `Reset` draws the first delay, and `Tick` counts
 * it down, plays and draws the next.
 */
#include "framework/scripting/ambience/clip_data.h"

#include "engine/assets/content_check.h"
#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"

REFLECT(ClipData) {
    FIELD(name);
    FIELD(random);
    FIELD(quantity);
    FIELD(minutes);
}

void ClipData::Check(ContentCheck& check) const {
    if (random && (quantity < 1 || minutes <= 0)) check.Problem("a random clip needs a quantity and minutes above 0");
}

float ClipData::Play() const {
    const std::optional<PlayedSound> played = Audio::Play(name);
    return played ? played->length : 0;
}

void ClipData::Reset() {
    carry = 0;
    if (random) CalculateDelay(0);
}

void ClipData::Tick() {
    if (!random) return;
    delay -= Time::DeltaTime();
    if (delay < 0) CalculateDelay(Play());
}

void ClipData::CalculateDelay(float min_delay) {
    // With quantity 2 and minutes 1 the period is 30 s. After a 5 s sound the delay lies between 5
    // and 30; if it is 12, 18 are carried and the next period is 48.
    const float period = carry + minutes * 60 / static_cast<float>(std::max(quantity, 1));
    delay = min_delay < period ? min_delay + Random().Range(0.0f, period - min_delay) : min_delay;
    carry = std::max(0.0f, period - delay);
}
