#pragma once

#include "engine/render/renderer.h"

namespace Engine {

enum class WaterQuality {
    Low,     ///< One layer of ripples.
    Medium,  ///< Two, and they reflect.
    High     ///< Also light through the crests, and white caps.
};
REFLECT_ENUM(WaterQuality, Low, Medium, High);

/// A sea at its object's height, out to the horizon on every side. Its waves stay put when the object moves.
class Water final : public Renderer {
public:
    /// The last enabled; none when there is none.
    static const Water* Current();

    WaterQuality Quality = WaterQuality::High;
    bool BlendsEdges = true;  ///< Whether each `Shore` shows.
    bool ReflectsSky = true;
    bool Specular = true;
    bool Displacement = true;

    Bounds WorldBounds() const override;

private:
    REFLECTED(Water);
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;
};

}  // namespace Engine
