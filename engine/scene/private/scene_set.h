#pragma once

#include "engine/scene/scene.h"

/// What the rest of the engine needs of the loaded scenes, beyond `Scenes`.
namespace Engine::SceneSet {

/// Holds the objects that outlive every scene. It is not among the loaded ones.
Scene& Persistent();
/// The roots of the loaded scenes, in order, and then the persistent ones.
std::vector<GameObject*> AllRoots();

void RunPendingUnloads();
/// Destroys every scene, and the persistent objects.
void DestroyAll();

}  // namespace Engine::SceneSet
