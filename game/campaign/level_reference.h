#pragma once

#include "game/campaign/level_quest.h"

/// Names the level that a scene object stands for.
class LevelReference final : public Component {
public:
    LevelQuest* Definition() const { return m_levelDefinition; }
    void SetDefinition(LevelQuest* level) { m_levelDefinition = level; }

private:
    REFLECTED(LevelReference);

    Ref<LevelQuest> m_levelDefinition;
};
