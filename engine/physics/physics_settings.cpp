#include "engine/physics/physics_settings.h"

#include "engine/assets/content_check.h"
#include "engine/assets/resources.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {
WorldLocal<PhysicsSettings> defaults;
}

REFLECT(PhysicsSettings, Asset) {
    // In metres per second squared; NaN or worse stops every body from falling or floating.
    FIELD(Gravity).Range(-1000, 1000);
    FIELD(Meets);
}

PhysicsSettings& PhysicsSettings::Get() {
    auto* settings = Resources::Load<PhysicsSettings>(Path);
    return settings ? *settings : *defaults;
}

std::array<LayerMask, LayerCount> PhysicsSettings::LayerMatrix() const {
    std::array<LayerMask, LayerCount> matrix;
    matrix.fill(LayerMask::All());
    for (const auto& [name, met] : Meets) {
        const LayerMask own = LayerMask::Named({name});
        for (int layer = 0; layer < LayerCount; ++layer) {
            if (own.Has(layer)) matrix[layer] = matrix[layer] & met;
            if (!met.Has(layer)) matrix[layer] = matrix[layer] & ~own;
        }
    }
    return matrix;
}

void PhysicsSettings::Check(ContentCheck& check) const {
    // Shots arc and hulls float only under a pull downwards.
    if (!(Gravity.y < 0)) check.Problem("Gravity must pull down, as [0, -9.81, 0] does");
    for (const auto& [name, met] : Meets) {
        if (NameToLayer(name) < 0) check.Problem("there is no layer \"{0}\"", name);
    }
}

}  // namespace Engine
