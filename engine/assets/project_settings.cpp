/*
 * Describes the settings' fields for reading from content, hands out the loaded settings or else a
 * default object, and checks the layer numbers.
 */
#include "engine/assets/project_settings.h"

#include <set>

#include "engine/assets/content_check.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_loading.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {
WorldLocal<ProjectSettings> defaults;
}

REFLECT(ProjectSettings, Asset) {
    // The first scene is where the game starts.
    FIELD(Scenes).Required().Is(Engine::Scenes::Named());
    FIELD(Layers);
}

const ProjectSettings& ProjectSettings::Get() {
    const auto* settings = Resources::Load<ProjectSettings>(Path);
    return settings ? *settings : *defaults;
}

void ProjectSettings::Check(ContentCheck& check) const {
    std::set<int> taken;
    for (const auto& [name, layer] : Layers) {
        // A number outside the range is reported without being taken. With two layers at 3, the
        // one whose name sorts later is reported.
        if (layer < 0 || layer >= LayerCount || !taken.insert(layer).second) {
            check.Problem("the layer \"{0}\" needs a number of its own below {1}", name, LayerCount);
        }
    }
}

}  // namespace Engine
