#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {

/// The light and air of a place. A lit surface shows its colour times the sum of the sun and the light around it.
struct Daylight {
    float sunHeading = 215;   ///< Where the sun stands, in degrees from z towards x.
    float sunElevation = 42;  ///< Degrees above the horizon.
    Color sun{0.62f, 0.54f, 0.4f};
    Color skyLight{0.62f, 0.68f, 0.8f};     ///< On what faces up.
    Color groundLight{0.5f, 0.52f, 0.56f};  ///< On what faces down.
    float fogStart = 120;                   ///< Fog has the colour of the sky's horizon.
    float fogEnd = 2200;

    Vector3 TowardsSun() const { return Euler(-sunElevation, sunHeading, 0) * Axis::Forward; }

private:
    REFLECTED_RECORD(Daylight);
};

/// A scene's sun, sky and fog. The one that was enabled last holds, so a level's takes over until it is unloaded.
class Environment final : public Component {
public:
    /// None when there is none: things are then lit by the default `Daylight`, without sky or fog.
    static Environment* Current();

    const Daylight& GetDaylight() const { return m_daylight; }
    /// Its "_HorizonColor" and "_ZenithColor" also colour the fog and what the sea reflects.
    Material* Sky() const { return m_sky; }
    void SetSky(Material* sky) { m_sky = sky; }
    /// What the sea is drawn with while this holds, so that a place can have waters of its own; none leaves each
    /// `Water` its own material.
    Material* Sea() const { return m_sea; }

private:
    REFLECTED(Environment);
    void OnEnable() override;
    void OnDisable() override;

    Daylight m_daylight;
    Ref<Material> m_sky;
    Ref<Material> m_sea;
};

}  // namespace Engine
