/*
 * Stages and destroys a thumbnail's model; setModel only drops its reference to an earlier model,
 * and Clear destroys the one held.
 */
#include "game/items/cached_thumbnail.h"

#include "framework/core/extension_methods.h"

void CachedThumbnail::setModel(GameObject* model) {
    m_model = model;
    if (!model) return;
    UpdateModelLayers(*model);
    model->SetActive(false);
}

void CachedThumbnail::UpdateModelLayers(GameObject& model) const {
    for (int layer = 0; layer < LayerCount; ++layer) {
        // The first hit ends the search, so an empty mask leaves the model's layers alone.
        if (!thumbnailLayer.Has(layer)) continue;
        ExtensionMethods::SetLayersExplicit(
            &model, layer,
            {"Default", "reflection_and_render_ren", "refraction_and_render_ren", "everything_ren", "target_sen"});
        return;
    }
}

void CachedThumbnail::Clear() {
    ExtensionMethods::SafeDestroy(m_model.Get());
    m_model = nullptr;
}
