/*
 * Recentres a parent by detaching its children, moving it and attaching them again.
 */
#include "framework/core/tools/editor_utils.h"

void EditorUtils::CenterToChildren(GameObject& object) {
    Transform& parent = object.GetTransform();
    // Held by value, because detaching changes the parent's own list during the loops.
    const std::vector<Transform*> children = parent.Children();
    if (children.empty()) return;

    Vector3 sum;
    for (Transform* child : children) {
        sum += child->Position();
        child->SetParent(nullptr);
    }
    parent.SetPosition(sum / static_cast<float>(children.size()));
    for (Transform* child : children) child->SetParent(&parent);
}
