#include "framework/ui/game_settings.h"

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"

namespace {
constexpr float AssumedInches = 6;
}

REFLECT(GamePreferences, Component) {}

void GameSettings::MeasureScreen() {
    SetInches(Screen::Dpi() > 0 ? Length(Screen::Size()) / Screen::Dpi() : AssumedInches);
}

void GameSettings::ApplyResolution(int width, int height) {
    // Without a measured screen the density would be infinite, and every drag nothing.
    if (inches() <= 0) MeasureScreen();
    SetDPI(Length(Vector2(width, height)) / inches());
}
