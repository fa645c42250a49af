#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// A set of root objects that are loaded and unloaded together.
class Scene final : public Tracked {
public:
    enum class Kind {
        Normal,
        Dormant  ///< Nothing in it is active: it holds templates, or is still being loaded.
    };

    Scene(std::string name, Kind kind);
    ~Scene() override;

    const std::string& Name() const { return m_name; }
    bool IsDormant() const { return m_kind == Kind::Dormant; }
    /// A copy of the list, in order.
    std::vector<GameObject*> Roots() const;

    /// By a path that begins with the name of a root. It finds inactive objects too.
    GameObject* Find(std::string_view path) const;

    /// A new, empty root.
    GameObject& CreateRoot(std::string name);
    /// Takes the object, wherever it is, as a root of this scene.
    void Adopt(GameObject& object);

private:
    friend class Lifecycle;

    std::string m_name;
    Kind m_kind;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

/// The scenes that are loaded. To load one, see `engine/assets/scene_loading.h`.
namespace Scenes {

/// Where new root objects go. With nothing loaded it is an empty scene without a name.
Scene& Active();
void SetActive(Scene& scene);
/// In the order they were loaded.
std::vector<Scene*> Loaded();
Scene* Find(std::string_view name);

/// Destroys the scene and its objects at the end of the frame. If it was active, the first loaded one then is.
std::shared_ptr<AsyncOperation> Unload(Scene& scene);

/// Raised when everything in a scene has woken, and nothing has started.
Event<Scene&>& OnLoaded();

// For the loader.

/// The dormant scene that holds every template.
Scene& Templates();
/// Wakes a scene that was built dormant, and adds it to the loaded ones. With `alone` it first destroys all others, so
/// it must then not be called from inside any component.
Scene& Open(std::unique_ptr<Scene> scene, bool alone);

}  // namespace Scenes
}  // namespace Engine
