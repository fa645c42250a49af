#pragma once

#include "engine/core.h"
#include "engine/render/camera.h"

namespace Kestrune {

/// Picks the collider under the pointer, and sends its object "OnPress", "OnDrag" and "OnClick". A press that turns
/// into a drag hears nothing of its release.
class FrontendInput final : public Component {
public:
    /// The last that woke.
    static Ref<FrontendInput> Instance();

    /// None between touches.
    GameObject* SelectedItem() const { return m_selectedItem; }
    void SetLayerMask(int mask) { m_layerMask = {static_cast<unsigned>(mask)}; }
    void SetLayer(int layer) { m_layerMask = LayerMask::Of(layer & (LayerCount - 1)); }
    /// Back to the authored one.
    void RestoreLayerMask() { m_layerMask = m_defaulfLayerMask; }

private:
    REFLECTED(FrontendInput);
    void Awake() override;
    void Update() override;
    void Press();
    void Drag();
    void Release();
    void PickThrough(const Camera& camera);

    LayerMask m_layerMask;
    std::vector<Ref<Camera>> m_cameras;  ///< A hit of a later one wins.
    Ref<GameObject> m_selectedItem;
    Vector2 m_lastMousePosition;
    LayerMask m_defaulfLayerMask;
    Vector2 m_drag;  ///< Pixels since the press.
};

}  // namespace Kestrune
