#pragma once

#include "engine/core.h"
#include "engine/render/gizmos.h"

/// Names a group of scene objects, for quests to refer to.
class QuestTag final : public Asset {
public:
    /// The tag whose objects show gizmos.
    static inline WorldLocal<Ref<QuestTag>> Selected;

    std::string Description;

private:
    REFLECTED(QuestTag);
};

/// The role of a requirement that names tagged objects.
class IQuestTagProvider {
public:
    virtual ~IQuestTagProvider() = default;
    virtual std::vector<Ref<QuestTag>> Tags() const = 0;
};

/// Puts its object into some of those groups.
class QuestTagList final : public Component, public IGizmoSource {
public:
    const std::vector<Ref<QuestTag>>& Tags() const { return m_tagList; }

private:
    REFLECTED(QuestTagList);
    void DrawGizmos(Gizmos& gizmos) override;

    std::vector<Ref<QuestTag>> m_tagList;
};
