#pragma once

#include "engine/base/geometry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {

class DrawList;

/// A component that cameras draw while it is enabled, if they see its object's layer.
class Renderer : public Component {
public:
    /// Changing it changes everything that shares it. With none, nothing is drawn.
    Material* SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Material* material) { m_material = material; }
    /// A copy that only this renderer uses, made on first use and destroyed with it. Throws when there is no material.
    Material& OwnMaterial();

    /// The box around what it draws, in world space; also while it is inactive.
    virtual Bounds WorldBounds() const = 0;

    /// Those that are enabled.
    static const std::vector<Renderer*>& All();
    /// Adds what it draws to one camera's list.
    virtual void Submit(DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    REFLECTED(Renderer);

    Ref<Material> m_material;
    Ref<Material> m_ownMaterial;
    std::size_t m_slot = 0;
};

}  // namespace Engine
