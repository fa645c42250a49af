/*
 * Shows one group of objects by first hiding the objects of all groups and then showing those of
 * the chosen one. Selection by name or by bound value ends in SetSelectedIndex, which works on a
 * list of distinct objects gathered from the groups.
 */
#include "framework/core/game_object_groups.h"

#include "engine/animation/animator.h"
#include "engine/reflection/reflect.h"

namespace {

constexpr std::string_view ShowParameter = "show";

// An animator without a controller counts as none, so its object is switched on and off directly.
Animator* WorkingAnimator(const GameObject& object) {
    Animator* animator = object.GetComponent<Animator>();
    return animator && animator->Controller() ? animator : nullptr;
}

void Hide(GameObject& object) {
    if (Animator* animator = WorkingAnimator(object); animator && object.ActiveSelf()) {
        animator->SetBool(ShowParameter, false);
    } else {
        object.SetActive(false);
    }
}

void Show(GameObject& object) {
    // The object must be active before its animator is set and advanced.
    object.SetActive(true);
    if (Animator* animator = WorkingAnimator(object)) {
        animator->SetBool(ShowParameter, true);
        animator->Advance(Time::DeltaTime());
    }
}

}  // namespace

REFLECT(GameObjectGroups::ObjectGroup) {
    FIELD(Name);
    FIELD(Objects);
}

REFLECT(GameObjectGroups, Component) {
    FIELD(m_groups);
    FIELD(m_selected);
    PROPERTY(SelectedIndex);
    METHOD(SetSelectedIndex);
    METHOD(SetCurrentGroupName);
    METHOD(BindValue);
}

void GameObjectGroups::Awake() {
    GetAllObjects();
    // Everything goes off directly here, so nothing animates out at the start.
    for (int i = 0; i < CountOf(m_allObjects); ++i) {
        if (m_allObjects[i]) m_allObjects[i]->SetActive(false);
    }
    SetSelectedIndex(m_selected);
}

void GameObjectGroups::SetSelectedIndex(int index) {
    m_selected = index;
    // The selection may be set before Awake has gathered the list.
    if (m_allObjects.empty()) GetAllObjects();
    // An animated object in both the old and the new group gets "show" false and then true within
    // this call.
    for (int i = 0; i < CountOf(m_allObjects); ++i) {
        if (m_allObjects[i]) Hide(*m_allObjects[i]);
    }
    if (!HasIndex(m_groups, m_selected)) return;
    for (GameObject* object : m_groups[m_selected].Objects) {
        if (object) Show(*object);
    }
}

std::optional<std::string> GameObjectGroups::CurrentGroupName() {
    if (!HasIndex(m_groups, m_selected)) SetSelectedIndex(0);
    if (!HasIndex(m_groups, m_selected)) return std::nullopt;
    return m_groups[m_selected].Name;
}

void GameObjectGroups::SetCurrentGroupName(std::string_view name) {
    const auto* named = FindIf(m_groups, [&](const ObjectGroup& group) { return EqualsIgnoreCase(group.Name, name); });
    SetSelectedIndex(named ? static_cast<int>(named - m_groups.data()) : -1);
}

void GameObjectGroups::BindValue(const Value& value) {
    // Text is looked up as a name, so "1" means a group called 1. Other kinds of value change
    // nothing.
    if (value.If<std::string>() || value.IsEnum()) {
        SetCurrentGroupName(value.ToString());
    } else if (const int* index = value.If<int>()) {
        SetSelectedIndex(*index);
    } else if (const bool* on = value.If<bool>()) {
        SetSelectedIndex(*on ? 1 : 0);
    }
}

void GameObjectGroups::GetAllObjects() {
    m_allObjects.clear();
    for (const ObjectGroup& group : m_groups) {
        for (GameObject* object : group.Objects) {
            if (object && !Contains(m_allObjects, object)) m_allObjects.push_back(object);
        }
    }
}
