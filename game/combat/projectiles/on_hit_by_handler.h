#pragma once

#include "engine/core.h"
#include "engine/physics/physics.h"

class Projectile;

/// A target's receiver of direct hits: a shot that enters its trigger is traced back to where it struck, and the hit
/// goes as "OnHitByProjectile" with the shot's full damage.
class OnHitByHandler final : public Component, public ContactListener {
private:
    REFLECTED(OnHitByHandler);
    void OnTriggerEnter(Collider& other) override;
    bool IsValid(const Projectile& projectile) const;
    /// At or below the handler.
    bool IsChildObject(const Transform& node) const { return node.IsChildOf(GetTransform()); }
    /// The handler's own node or one of its ancestors.
    bool IsParentObject(const Transform& node) const { return GetTransform().IsChildOf(node); }
    void HandleHitByProjectile(Projectile& projectile, Collider& colliderHit);

    Ref<GameObject> m_passMessageOnto;  ///< Where the hit goes in place of the handler's own object.
    std::vector<std::string> m_ignoreTags;
    std::vector<std::string> m_onlyTags;  ///< When not empty, only shots of these tags count.
    LayerMask m_layerMask;                ///< For tracing the hit; none means every layer.
};
