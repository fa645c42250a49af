/*
 * Renders a provider's model into a texture with a camera and light made for it, and shows the
 * texture in a raw image. CreateThumbnail records the request in m_queuedProvider and starts
 * Render when it can; Update compares that field with m_renderedProvider and asks again while they
 * differ, which is how a refused request gets served. m_rendering keeps two renders from using the
 * camera and the cache at once, and the cache keeps the model for the next render of the same
 * provider.
 */
#include "game/items/thumbnail_image.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphics/image.h"
#include "framework/core/extension_methods.h"
#include "framework/motion/cameras/camera_fitter.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"

REFLECT(ThumbCamPos, CameraPos) { FIELD(AutoAlign); }

REFLECT(ThumbnailImage, Component) {
    FIELD(m_destination);
    FIELD(m_thumbnailMask);
    FIELD(m_testItem);
    FIELD(m_sourceRT);
    METHOD(BindValue);
    METHOD(TestCreate);
}

// Runs from Start or from the first request that gets through, whichever comes first; the cache
// marks that it has run.
void ThumbnailImage::CreateData() {
    if (m_cache) return;
    m_renderTexture = m_sourceRT ? m_sourceRT.Get() : &CreateAsset<RenderTexture>(256, 256);
    m_cache = std::make_shared<CachedThumbnail>(m_thumbnailMask);
    if (!m_destination) m_destination = GetComponent<RawImage>();
    if (m_destination) m_destination->SetEnabled(false);
}

bool ThumbnailImage::CreateThumbnail(IThumbnailModelProvider* provider, int stage) {
    m_queuedProvider = provider;
    if (!GetGameObject().ActiveInHierarchy() || m_rendering) return false;
    CreateData();
    if (provider) {
        StartRoutine(Render(provider, stage));
        return true;
    }
    // Marks the empty request as served; otherwise Update would see a difference on every frame.
    m_renderedProvider = nullptr;
    if (m_destination) m_destination->SetEnabled(false);
    return false;
}

void ThumbnailImage::BindValue(const Value& value) {
    if (auto* provider = value.If<IThumbnailModelProvider>()) {
        // Activated first, because CreateThumbnail refuses an inactive object.
        GetGameObject().SetActive(true);
        CreateThumbnail(provider, 0);
    } else {
        CreateThumbnail(nullptr, 0);
    }
}

void ThumbnailImage::TestCreate() {
    if (!m_testItem) return;
    if (auto* hull = Cast<ShipItem>(m_testItem.Get())) {
        // Held in a member because the Ref that Render works with does not keep the loadout alive.
        m_testLoadout = std::make_shared<ShipLoadout>(*hull);
        CreateThumbnail(m_testLoadout.get(), 0);
        return;
    }
    CreateThumbnail(m_testItem.Get(), 0);
}

void ThumbnailImage::Update() {
    if (m_renderedProvider != m_queuedProvider) CreateThumbnail(m_queuedProvider, 0);
}

Routine ThumbnailImage::Render(Ref<IThumbnailModelProvider> provider, int stage) {
    m_rendering = true;
    if (!m_cam) {
        GameObject& object = GameObject::Create("thumb_cam");
        m_cam = &object.AddComponent<Camera>();
        // Disabled, so that it draws only at the explicit Render call.
        m_cam->SetEnabled(false);
        m_cam->SetCullingMask(m_thumbnailMask);
        m_cam->SetBackdrop(Backdrop::Color);
        m_cam->SetBackgroundColor({0, 0, 0, 0});
    }
    if (!m_light) {
        GameObject& object = GameObject::Create("thumb_light");
        m_light = &object.AddComponent<Light>();
        m_light->SetCullingMask(m_thumbnailMask);
        // As a child of the camera, the light follows it and is switched on and off with the
        // camera's object.
        object.GetTransform().SetParent(&m_cam->GetTransform());
        object.GetTransform().SetPosition({});
        object.GetTransform().SetRotation({});
    }
    if (m_renderedProvider == provider && m_cache->model() && m_cache->stage == stage) {
        m_rendering = false;
        co_await NextFrame();
        co_return;
    }
    if (m_cache->model() && m_renderedProvider != provider) {
        m_cache->model()->GetTransform().SetParent(nullptr);
        m_cache->Clear();
    }
    m_cam->GetGameObject().SetActive(true);
    // Both are set before the wait: the provider gets the cache with its stage filled in, and
    // Update does not ask again for a provider that is still loading.
    m_cache->stage = stage;
    m_renderedProvider = provider;
    co_await provider->PrepareForThumbnailASync(m_cache);
    // A provider may go while its model loads, such as a loadout that a screen let go; its model is dropped unseen.
    if (!provider) m_cache->Clear();
    if (GameObject* model = m_cache->model()) {
        const CameraPos* pos = SetCameraPosition(*model, *provider, *m_cam);
        const auto* thumbPos = Cast<const ThumbCamPos>(pos);
        // Shown while it is measured and drawn, and hidden again between renders.
        model->SetActive(true);
        // Only a ThumbCamPos with AutoAlign off keeps its frame as placed; with a plain CameraPos,
        // or none, the camera is fitted to the model.
        if (!thumbPos || thumbPos->AutoAlign) Kestrune::CameraFitter::FitObject(*m_cam, model, true);
        m_cam->SetTarget(m_renderTexture);
        m_cam->SetAspect(1.0f);
        m_cam->Render();
        if (m_destination) {
            m_destination->SetEnabled(true);
            m_destination->SetTexture(m_renderTexture);
        }
        model->SetActive(false);
    }
    m_cam->GetGameObject().SetActive(false);
    m_rendering = false;
    co_await NextFrame();
}

CameraPos* ThumbnailImage::SetCameraPosition(GameObject& model, IThumbnailModelProvider& provider, Camera& camera) {
    // The frame nearest the model's root, looked for in the inactive model as if it were shown.
    CameraPos* pos = nullptr;
    int nearest = std::numeric_limits<int>::max();
    for (ThumbCamPos* found : ModelComponents<ThumbCamPos>(model)) {
        int depth = 0;
        // Counts the steps up to the root: a frame on a child is 1 deep and one on a grandchild 2,
        // so the child's wins. On a tie the first one found stays.
        for (const Transform* at = &found->GetTransform(); at != &model.GetTransform(); at = at->Parent()) ++depth;
        if (depth < nearest) {
            nearest = depth;
            pos = found;
        }
    }
    if (!pos) pos = provider.DefaultThumbnailCamera();
    if (pos) {
        camera.GetTransform().SetPosition(pos->Position());
        camera.GetTransform().SetRotation(pos->Rotation());
        camera.SetFieldOfView(pos->Fov());
    }
    return pos;
}

// Stopping the routines can cut Render off before it clears m_rendering, and with the flag left
// set every later request would be refused. m_queuedProvider is kept, so Update has it drawn
// again, at stage 0, once the component is enabled.
void ThumbnailImage::OnDisable() {
    StopAllRoutines();
    m_rendering = false;
    m_renderedProvider = nullptr;
    if (m_destination) m_destination->SetEnabled(false);
    if (m_cache) m_cache->Clear();
}

void ThumbnailImage::OnDestroy() {
    // An authored texture is left alone; only the one made in CreateData is destroyed. The
    // camera's object was created without a parent, so it has to be destroyed here as well.
    if (!m_sourceRT && m_renderTexture) DestroyAsset(m_renderTexture.Get());
    if (m_light) ExtensionMethods::SafeDestroy(&m_light->GetGameObject());
    if (m_cam) ExtensionMethods::SafeDestroy(&m_cam->GetGameObject());
    if (m_cache) m_cache->Clear();
}
