#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"

namespace Engine {

enum class LoadMode {
    Single,  ///< Takes the place of all loaded scenes, and becomes the active one.
    Additive
};

/// Done once everything in the scene has started, or once the scene has turned out not to exist.
struct SceneRequest : AsyncOperation {
    Ref<Scene> scene;
};

/// A scene's name is that of its file, which lies anywhere below "Scenes/".
namespace Scenes {

bool Exists(std::string_view name);
/// For a `FIELD` that names a scene, or a list of them: the check refuses a name that no scene has.
TextKind Named();

/// Loads at the start of the next frame. A scene that does not exist logs an error and changes nothing.
std::shared_ptr<SceneRequest> Load(std::string name, LoadMode mode = LoadMode::Single);
/// By its place in the list of the project settings.
std::shared_ptr<SceneRequest> Load(int index, LoadMode mode = LoadMode::Single);
/// For use between frames, by whatever runs the world. The scene has woken, and starts in the next frame.
Scene* LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);

}  // namespace Scenes
}  // namespace Engine
