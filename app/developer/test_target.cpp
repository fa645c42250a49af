/*
 * Places its object each frame where the pointer's ray meets height zero.
 */
#include "app/developer/test_target.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"

REFLECT(TestTarget, Component) {}

void TestTarget::Update() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Input::PointerPosition());
    // The horizontal plane through the origin, facing up.
    if (ray.direction.y == 0) return;
    // Solves origin.y + direction.y * along = 0: from height 20 with a slope of -0.5, along is 40.
    const float along = -ray.origin.y / ray.direction.y;
    // The plane lies behind the ray, so the target stays where it was.
    if (along < 0) return;
    GetTransform().SetPosition(ray.origin + ray.direction * along);
}
