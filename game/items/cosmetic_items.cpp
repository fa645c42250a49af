/*
 * Dresses thumbnail models in paints, patterns, sail insignias and flags. Each thumbnail routine
 * first lets BaseItem's fill the cache, then loads the item's own texture where it uses one, and
 * last changes the model's materials or flag. Loading suspends the routine, so the model is read
 * from the cache again afterwards. Paints and patterns go through Ship::UpdateMaterial on a
 * material copy held by the item, which leaves the display material itself unchanged.
 */
#include "game/items/cosmetic_items.h"

#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/ship.h"
#include "game/combat/ship_flag.h"
#include "game/combat/ship_manager.h"
#include "game/items/ship_loadout.h"

REFLECT(SwatchItem, BaseItem) {
    FIELD(Color0);
    FIELD(Color1);
    FIELD(Color2);
    FIELD(Trim0);
    FIELD(Trim1);
    FIELD(PatternColor0);
    FIELD(PatternColor1);
    FIELD(PatternColor2);
}

REFLECT(PatternItem, BaseItem) {
    FIELD(Color0);
    FIELD(Color1);
    FIELD(Color2);
    FIELD(UseShipPaint);
}

REFLECT(SailItem, BaseItem) {}
REFLECT(FlagItem, BaseItem) {}

namespace {

std::vector<MeshRenderer*> ModelRenderers(GameObject& model) { return ModelComponents<MeshRenderer>(model); }

/// Gives every renderer of the thumbnail material the item's copy of it, made from the first renderer's material.
/// None for a model without renderers, which is left undressed.
Material* DressedMaterial(const std::vector<MeshRenderer*>& renderers, Ref<Material>& instance) {
    Material* thumbnail = renderers.empty() ? nullptr : renderers[0]->SharedMaterial();
    if (!thumbnail) return nullptr;
    // The copy is made on the first call and used again for later models, so repeated thumbnails
    // don't pile up materials.
    if (!instance) instance = &CopyAsset(*thumbnail);
    for (MeshRenderer* renderer : renderers) {
        // Parts with a different material from the first renderer's keep their own.
        if (renderer->SharedMaterial() == thumbnail) renderer->SetSharedMaterial(instance);
    }
    return instance;
}

}  // namespace

Routine SwatchItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    co_await BaseItem::PrepareForThumbnailASync(cache);
    GameObject* model = cache->model();
    if (!model) co_return;
    if (Material* material = DressedMaterial(ModelRenderers(*model), m_materialInstance)) {
        Ship::UpdateMaterial(*material, this, nullptr);
    }
}

Routine PatternItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    co_await BaseItem::PrepareForThumbnailASync(cache);
    if (!cache->model()) co_return;
    const PrefabResource resource = Resource();
    if (resource.IsSet()) co_await resource.LoadASync();
    // The cache may have been cleared or given another model during the load, so the pointer is
    // fetched anew.
    GameObject* model = cache->model();
    if (!model) co_return;
    Material* material = DressedMaterial(ModelRenderers(*model), m_materialInstance);
    if (!material) co_return;
    const std::shared_ptr<ShipLoadout> loadout =
        ShipManager::Available() ? ShipManager::Instance().CurrentLoadout() : nullptr;
    Ship::UpdateMaterial(*material, loadout ? loadout->GetEquipped<SwatchItem>() : nullptr, this);
}

Routine SailItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    co_await BaseItem::PrepareForThumbnailASync(cache);
    if (!cache->model()) co_return;
    const PrefabResource resource = Resource();
    if (resource.IsSet()) co_await resource.LoadASync();
    GameObject* model = cache->model();
    if (!model) co_return;
    for (MeshRenderer* renderer : ModelRenderers(*model)) {
        const Material* material = renderer->SharedMaterial();
        if (material && material->Name() == "sails_thumbnail") {
            // Written through the renderer's own material, not the shared one, which other
            // renderers may use.
            renderer->OwnMaterial().SetTexture("_Insignia", resource.Load<Texture>());
        }
    }
}

void FlagItem::GetItemObject(Ref<GameObject>& model, int) {
    const BaseGroup* group = GetBaseGroup();
    // A model passed in is reused and only its flag changes; the group's is instantiated just when
    // the reference is empty.
    if (!model && group && group->DefaultThumbnailModel) model = &Instantiate(*group->DefaultThumbnailModel);
    if (!model) return;
    if (auto* flag = model->GetComponent<ShipFlag>()) flag->SetFlag(Resource().Load<Texture>());
}

Routine FlagItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    co_await BaseItem::PrepareForThumbnailASync(cache);
    GameObject* model = cache->model();
    // This check saves loading a texture for a model that can't fly a flag; the one after the load
    // covers a model swapped or cleared meanwhile.
    if (model && model->GetComponent<ShipFlag>()) {
        const PrefabResource resource = Resource();
        if (resource.IsSet()) co_await resource.LoadASync();
        if ((model = cache->model())) {
            if (auto* flag = model->GetComponent<ShipFlag>()) flag->SetFlag(Cast<Texture>(resource.Asset()));
        }
    }
    co_await NextFrame();
}
