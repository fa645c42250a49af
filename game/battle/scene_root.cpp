/*
 * Gives battle code one registered root through which it finds the contents of a level scene. The
 * root registers itself on waking, applies its sky and colour grading on starting, and answers
 * searches live until `Initialise` stores the lists. Tag searches build on those lists, and resets
 * run over the stored resettable components, so nothing is reset before `Initialise`. The layer
 * lookups, scene button and scene navigation beside it do not depend on the root.
 */
#include "game/battle/scene_root.h"

#include <algorithm>

#include "engine/assets/layers.h"
#include "engine/assets/scene_loading.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "framework/scripting/quests/quest_tag.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/campaign/level_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/swipe_target.h"

REFLECT(LightingSetup, Asset) {
    FIELD_AS(m_clut, "CLUT");
    FIELD_AS(m_skybox, "Skybox");
}

REFLECT(SceneRoot, Component) {
    FIELD(m_levelQuest);
    FIELD(m_lightingSetup);
}

REFLECT(SceneButton, Component) {
    FIELD(m_buttonName);
    METHOD(OnClick);
}

REFLECT(MissionRoot, Component) {}

REFLECT(Navigator, Component) { METHOD(NavigateTo); }

namespace {

WorldLocal<Ref<SceneRoot>> s_instance;

}  // namespace

SceneRoot* SceneRoot::Instance() {
    // A reference that has become empty also leads to a new search, so the result can be null only
    // when no root is found.
    if (!*s_instance) *s_instance = FindObjectOfType<SceneRoot>();
    return *s_instance;
}

void SceneRoot::SetInstance(SceneRoot* root) { *s_instance = root; }

bool SceneRoot::Available() { return static_cast<bool>(*s_instance); }

void SceneRoot::Awake() {
    m_swipeTargets.clear();
    *s_instance = this;
}

void SceneRoot::Start() {
    if (!m_lightingSetup) return;
    if (Material* sky = m_lightingSetup->Skybox()) {
        if (Environment* environment = Environment::Current()) environment->SetSky(sky);
    }
    if (Texture* lookup = m_lightingSetup->CLUT()) {
        // The lookup texture needs a main camera that carries `ColorGrading`; without either, the
        // grading is left as it is.
        Camera* camera = Camera::Main();
        if (auto* grading = camera ? camera->GetComponent<ColorGrading>() : nullptr) grading->SetLookupTexture(lookup);
    }
}

void SceneRoot::OnDestroy() {
    // Another root may have registered since, and its registration must survive the end of this
    // one.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

// Gives a copy, so callers may change it freely. Once `Initialise` has run, objects created later
// are missing until it runs again, and entries for destroyed objects can be empty.
std::vector<Ref<Destructable>> SceneRoot::Destructables() const {
    if (m_initialised) return m_destructables;
    std::vector<Ref<Destructable>> all;
    for (Destructable* destructable : FindObjectsOfType<Destructable>()) all.emplace_back(destructable);
    return all;
}

std::vector<Ref<QuestTagList>> SceneRoot::TagLists() const {
    if (m_initialised) return m_tagLists;
    std::vector<Ref<QuestTagList>> all;
    for (QuestTagList* list : FindObjectsOfType<QuestTagList>()) all.emplace_back(list);
    return all;
}

std::vector<Ref<ObjectiveData>>& SceneRoot::ObjectiveData() {
    // The optional tells "not collected yet" from "collected and empty", so a root without
    // objectives is searched only once. Callers get the stored list itself, and their changes to
    // it last.
    if (!m_objectiveData) {
        m_objectiveData.emplace();
        for (::ObjectiveData* objective : GetComponentsInChildren<::ObjectiveData>(Inactive::Include)) {
            m_objectiveData->emplace_back(objective);
        }
    }
    return *m_objectiveData;
}

void SceneRoot::Initialise() {
    m_destructables.clear();
    for (Destructable* destructable : FindObjectsOfType<Destructable>()) m_destructables.emplace_back(destructable);
    m_tagLists.clear();
    for (QuestTagList* list : FindObjectsOfType<QuestTagList>()) m_tagLists.emplace_back(list);
    m_resetables.clear();
    // Unlike the two searches above, this one covers only the objects below this root, and
    // includes inactive ones.
    for (IResetable* resetable : GetComponentsInChildren<IResetable>(Inactive::Include)) {
        m_resetables.emplace_back(resetable);
    }
    // Switches `Destructables` and `TagLists` from live searches to the stored lists, so it comes
    // after they are filled.
    m_initialised = true;
}

std::vector<Ref<QuestTagList>> SceneRoot::FindTagLists(const QuestTag* tag) const {
    std::vector<Ref<QuestTagList>> found;
    for (const Ref<QuestTagList>& list : TagLists()) {
        // A stored list may have been destroyed since `Initialise`.
        if (!list) continue;
        const auto& tags = list->Tags();
        if (std::ranges::any_of(tags, [&](const Ref<QuestTag>& each) { return each.Get() == tag; })) {
            found.push_back(list);
        }
    }
    return found;
}

// The order of the tags leads. If A carries t1, B carries both and C carries t2, asking for t2 and
// then t1 gives B, C, A. Before `Initialise`, each tag costs a fresh search of the scenes.
std::vector<Ref<QuestTagList>> SceneRoot::FindTagLists(std::span<const Ref<QuestTag>> tags) const {
    std::vector<Ref<QuestTagList>> found;
    for (const Ref<QuestTag>& tag : tags) {
        for (const Ref<QuestTagList>& list : FindTagLists(tag)) {
            if (std::ranges::find(found, list) == found.end()) found.push_back(list);
        }
    }
    return found;
}

void SceneRoot::ResetResetables() {
    std::erase_if(m_resetables, [](const Ref<IResetable>& each) { return !each; });
    // Runs over a copy because a `Reset` may change the stored list, and checks each entry again
    // because an earlier `Reset` may have destroyed it.
    for (const Ref<IResetable>& resetable : std::vector(m_resetables)) {
        if (resetable) resetable->Reset();
    }
}

void SceneRoot::AddTarget(ISwipeTarget& target) {
    if (std::ranges::any_of(m_swipeTargets, [&](const auto& each) { return each.Get() == &target; })) return;
    m_swipeTargets.emplace_back(&target);
    target.SetTargeted(false);
}

// Removing a target that is not listed does nothing, and the target's own flag is left alone.
void SceneRoot::RemoveTarget(ISwipeTarget& target) {
    std::erase_if(m_swipeTargets, [&](const Ref<ISwipeTarget>& each) { return each.Get() == &target; });
}

namespace {

int LayerNamed(std::string_view name) { return NameToLayer(name); }

}  // namespace

int LayerHelper::object_col() {
    // The lookup runs on the first call and its result is kept for the rest of the run, as in the
    // functions below.
    static const int layer = LayerNamed("object_col");
    return layer;
}
int LayerHelper::object_solid_col() {
    static const int layer = LayerNamed("object_solid_col");
    return layer;
}
int LayerHelper::target_sen() {
    static const int layer = LayerNamed("target_sen");
    return layer;
}
int LayerHelper::boatboid_col() {
    static const int layer = LayerNamed("boatboid_col");
    return layer;
}
int LayerHelper::environment_col() {
    static const int layer = LayerNamed("environment_col");
    return layer;
}

int LayerHelper::Mask(std::span<const int> layers) {
    int mask = 0;
    // Keeping the low five bits holds the shift within 0 to 31. Layers 3 and 8 give 8 + 256 = 264,
    // and a repeated layer changes nothing.
    for (const int layer : layers) mask |= 1 << (layer & 31);
    return mask;
}

void SceneButton::Awake() { m_handler = GetComponent<ButtonHandler>(); }

void SceneButton::OnClick() {
    // The handler is the one found on the same object at waking; without it a click has no effect.
    if (m_handler) m_handler->StateBehaviourButton(m_buttonName);
}

void Navigator::NavigateTo(int level) { Scenes::Load(level); }
