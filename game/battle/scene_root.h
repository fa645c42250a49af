#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core.h"
#include "framework/core/resetable.h"
#include "game/battle/objectives/objective_data.h"
#include "game/campaign/level_quest.h"

class Destructable;
class QuestTag;
class QuestTagList;
class ButtonHandler;
class ISwipeTarget;
namespace Engine {
class Material;
class Texture;
}  // namespace Engine

/// A level's look: the colour grading of the main camera and the sky.
class LightingSetup final : public Asset {
public:
    Texture* CLUT() const { return m_clut; }
    Material* Skybox() const { return m_skybox; }

private:
    REFLECTED(LightingSetup);

    Ref<Texture> m_clut;  ///< The colour-grading lookup table.
    Ref<Material> m_skybox;
};

/// The root of a level scene: which level it plays, and the level's destructibles, tagged lists and the objects that a
/// reset of an objective puts back.
class SceneRoot final : public Component {
public:
    /// The registered root; when none is, the first root in the loaded scenes is registered and given.
    static SceneRoot* Instance();
    static void SetInstance(SceneRoot* root);
    /// Whether a root is registered. It never looks for one.
    static bool Available();

    /// The level this scene plays.
    ::LevelQuest* LevelQuest() const { return m_levelQuest; }
    void SetLevelQuest(::LevelQuest* level) { m_levelQuest = level; }
    LightingSetup* Lighting() const { return m_lightingSetup; }

    /// The list taken by `Initialise`; before it, every active one, afresh on each call.
    std::vector<Ref<Destructable>> Destructables() const;
    std::vector<Ref<QuestTagList>> TagLists() const;
    const std::vector<Ref<IResetable>>& Resetables() const { return m_resetables; }
    /// What a swipe can throw at now.
    const std::vector<Ref<ISwipeTarget>>& SwipeTargets() const { return m_swipeTargets; }
    /// A target listed already keeps its `Targeted` flag; a new one starts without it.
    void AddTarget(ISwipeTarget& target);
    void RemoveTarget(ISwipeTarget& target);

    /// The objectives below the root, inactive ones included, collected on the first request.
    std::vector<Ref<::ObjectiveData>>& ObjectiveData();

    /// Takes the destructibles, tagged lists and resettable components of the loaded scenes.
    void Initialise();
    /// The tagged lists that carry the tag, in the order of `TagLists`.
    std::vector<Ref<QuestTagList>> FindTagLists(const QuestTag* tag) const;
    /// Those of each tag in turn, each list once.
    std::vector<Ref<QuestTagList>> FindTagLists(std::span<const Ref<QuestTag>> tags) const;
    /// Resets every resettable component that is still there, in hierarchy order.
    void ResetResetables();
    /// Every active `T` of the loaded scenes, in the order found, as something that can be reset.
    template <class T>
    static std::vector<Ref<IResetable>> FindObjects() {
        std::vector<Ref<IResetable>> found;
        for (T* each : FindObjectsOfType<T>()) found.emplace_back(static_cast<IResetable*>(each));
        return found;
    }

private:
    REFLECTED(SceneRoot);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Ref<::LevelQuest> m_levelQuest;
    Ref<LightingSetup> m_lightingSetup;
    std::vector<Ref<Destructable>> m_destructables;
    std::vector<Ref<QuestTagList>> m_tagLists;
    std::vector<Ref<ISwipeTarget>> m_swipeTargets;
    std::vector<Ref<IResetable>> m_resetables;
    std::optional<std::vector<Ref<::ObjectiveData>>> m_objectiveData;
    bool m_initialised = false;
};

/// The physics layers that shots and splashes test against, looked up by name once.
class LayerHelper {
public:
    static int object_col();
    static int object_solid_col();
    static int target_sen();
    static int boatboid_col();
    static int environment_col();
    /// A bit for each layer, by the layer's low five bits.
    static int Mask(std::span<const int> layers);
};

/// A button in the scene that puts a click of its name on the game's click bus.
class SceneButton final : public Component {
public:
    void OnClick();

private:
    REFLECTED(SceneButton);
    void Awake() override;

    std::string m_buttonName;
    Ref<ButtonHandler> m_handler;
};

/// Marks the root of a mission's objects.
class MissionRoot final : public Component {
    REFLECTED(MissionRoot);
};

/// Opens a scene by its place in the project's list, in place of the open ones.
class Navigator final : public Component {
public:
    void NavigateTo(int level);

private:
    REFLECTED(Navigator);
};
