#pragma once

#include "engine/assets/layers.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace Engine {

/// A studio light that shines along its object's forward axis. A camera that sees any of its layers draws by this light
/// alone, in clear air, so that a thumbnail looks the same in every `Environment`.
class Light final : public Component {
public:
    /// The last enabled of those that shine on any of the layers; none when there is none.
    static const Light* For(LayerMask layers);

    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    Color GetColor() const { return m_color; }

private:
    REFLECTED(Light);
    void OnEnable() override;
    void OnDisable() override;

    LayerMask m_cullingMask = LayerMask::All();
    Color m_color{0.55f, 0.52f, 0.46f};
};

}  // namespace Engine
