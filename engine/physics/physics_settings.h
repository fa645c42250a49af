#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/layers.h"

namespace Engine {

/// Gravity, and which layers' colliders meet.
class PhysicsSettings final : public Asset {
public:
    static constexpr std::string_view Path = "Settings/Physics";

    /// The defaults when there is no such file.
    static PhysicsSettings& Get();

    /// For each layer, those that it meets.
    std::array<LayerMask, LayerCount> LayerMatrix() const;

    Vector3 Gravity{0, -9.81f, 0};
    /// By layer name. Two layers meet unless the entry of either leaves the other out.
    std::map<std::string, LayerMask> Meets;

private:
    REFLECTED(PhysicsSettings);
    void Check(ContentCheck& check) const override;
};

}  // namespace Engine
