#pragma once

#include "engine/core.h"

/// The density of the screen, by which touch controls turn pixels into inches. The loader sets it.
class GameSettings {
public:
    /// Rendered pixels per inch.
    static float DPI() { return *m_dpi; }
    static void SetDPI(float dpi) { *m_dpi = dpi; }
    /// The screen's diagonal; 0 until it is set.
    static float inches() { return *m_inches; }
    static void SetInches(float inches) { *m_inches = inches; }

    /// Sets `inches` from the screen's size and the density that the device reports, if it reports one.
    static void MeasureScreen();
    /// Sets `DPI` for a rendering resolution, measuring the screen first if nobody has.
    static void ApplyResolution(int width, int height);

private:
    static inline WorldLocal<float> m_dpi{96};
    static inline WorldLocal<float> m_inches;
};

/// Marks the object that holds a scene's settings.
class GamePreferences final : public Component {
    REFLECTED(GamePreferences);
};
