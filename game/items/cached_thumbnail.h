#pragma once

#include <memory>

#include "engine/core.h"

class CameraPos;

/// A thumbnail's model, staged for one upgrade stage and kept inactive on the thumbnail layer.
class CachedThumbnail {
public:
    LayerMask thumbnailLayer;
    int stage = 0;

    explicit CachedThumbnail(LayerMask layer) : thumbnailLayer(layer) {}

    GameObject* model() const { return m_model; }
    /// A model is moved to the thumbnail layer and deactivated.
    void setModel(GameObject* model);
    /// Moves the model's objects on the scene's drawn layers to the lowest layer of the mask; others keep theirs.
    void UpdateModelLayers(GameObject& model) const;
    /// Destroys the model.
    void Clear();

private:
    Ref<GameObject> m_model;
};

/// The components of a model as if it were shown, depth first: a thumbnail model is kept inactive, so its root's own
/// flag is ignored, while inactive parts below the root are still left out.
template <class T>
std::vector<T*> ModelComponents(const GameObject& model) {
    std::vector<T*> found;
    const auto collect = [&](const auto& self, const Transform& at) -> void {
        for (T* component : at.GetGameObject().template GetComponents<T>()) found.push_back(component);
        for (const Transform* child : at.Children()) {
            if (child->GetGameObject().ActiveSelf()) self(self, *child);
        }
    };
    collect(collect, model.GetTransform());
    return found;
}

/// The role of anything that can show a rendered thumbnail.
class IThumbnailModelProvider {
public:
    virtual ~IThumbnailModelProvider() = default;
    /// When it ends, the cache holds the model for the cache's stage, or none.
    virtual Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) = 0;
    /// Where to look from when the model holds no camera frame of its own.
    virtual CameraPos* DefaultThumbnailCamera() const = 0;
};
