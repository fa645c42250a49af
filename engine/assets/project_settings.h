#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

/// What the engine needs to know of the game.
class ProjectSettings final : public Asset {
public:
    static constexpr std::string_view Path = "Settings/Project";

    /// The defaults when there is no such file.
    static const ProjectSettings& Get();

    /// The scenes that can be loaded by index. The game starts in the first.
    std::vector<std::string> Scenes;
    std::map<std::string, int> Layers{{"Default", 0}};

private:
    REFLECTED(ProjectSettings);
    void Check(ContentCheck& check) const override;
};

}  // namespace Engine
