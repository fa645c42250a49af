#pragma once

#include "framework/motion/cameras/camera_pos.h"
#include "game/items/base_item.h"
#include "game/items/cached_thumbnail.h"

class ShipLoadout;

namespace Engine {
class Camera;
class Light;
class RawImage;
class RenderTexture;
}  // namespace Engine

/// A camera frame placed in a thumbnail model, or used as a group's thumbnail camera. `AutoAlign` fits the camera to
/// the model as well.
class ThumbCamPos final : public CameraPos {
public:
    bool AutoAlign = false;

private:
    REFLECTED(ThumbCamPos);
};

/// Shows a provider's model, rendered once by a camera of its own into a texture, in a raw image. One render runs at a
/// time; of the requests made meanwhile, the latest is served afterwards, at stage 0.
class ThumbnailImage final : public Component {
public:
    /// False when the request has to wait: the object is inactive or a render runs. None hides the picture.
    bool CreateThumbnail(IThumbnailModelProvider* provider, int stage);
    /// For a custom binding: a provider is shown at stage 0, anything else hides the picture.
    void BindValue(const Value& value);
    /// Developer command: shows the authored test item at stage 0; a hull is shown through a new loadout of it, kept
    /// while it is shown.
    void TestCreate();

    IThumbnailModelProvider* RenderedProvider() const { return m_renderedProvider; }
    /// The model in the cache, kept between renders of one provider.
    GameObject* Model() const { return m_cache ? m_cache->model() : nullptr; }
    Camera* ThumbnailCamera() const { return m_cam; }

private:
    REFLECTED(ThumbnailImage);
    void Start() override { CreateData(); }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CreateData();
    Routine Render(Ref<IThumbnailModelProvider> provider, int stage);
    CameraPos* SetCameraPosition(GameObject& model, IThumbnailModelProvider& provider, Camera& camera);

    Ref<RawImage> m_destination;                 ///< The component's own image when not authored.
    LayerMask m_thumbnailMask;                   ///< What the camera and light see, and the layer models move to.
    Ref<BaseItem> m_testItem;                    ///< For `TestCreate`.
    std::shared_ptr<ShipLoadout> m_testLoadout;  ///< The loadout `TestCreate` shows a hull through.
    Ref<RenderTexture> m_sourceRT;
    Ref<RenderTexture> m_renderTexture;
    std::shared_ptr<CachedThumbnail> m_cache;
    Ref<Camera> m_cam;
    Ref<Light> m_light;
    bool m_rendering = false;
    Ref<IThumbnailModelProvider> m_renderedProvider;
    Ref<IThumbnailModelProvider> m_queuedProvider;
};
