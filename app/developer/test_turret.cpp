/*
 * Draws a column of buttons each frame, named after the projectile templates, and passes the
 * chosen template to the turret.
 */
#include "app/developer/test_turret.h"

#include "engine/debug/developer_gui.h"
#include "engine/reflection/reflect.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/turrets/turret.h"

REFLECT(TestTurret, Component) {
    FIELD(testTarget);
    FIELD(turret);
    FIELD(projectiles);
}

namespace {

constexpr Rect c_firstButton{20, 20, 200, 20};
constexpr float c_buttonSpacing = 22;

}  // namespace

void TestTurret::Update() {
    Rect button = c_firstButton;
    for (const Ref<Projectile>& projectile : std::vector(projectiles)) {
        if (!projectile) continue;
        if (DeveloperGui::Button(button, projectile->GetGameObject().Name()) && turret) {
            // The target is set before firing, so this shot is aimed at the current testTarget.
            turret->SetTarget(testTarget.Get());
            turret->Fire(*projectile, false);
        }
        // Null entries are skipped before this step and leave no gap: buttons sit at y 20, 42, 64.
        button.y += c_buttonSpacing;
    }
}
