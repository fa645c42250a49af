#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/core/game_object_groups.h"

/// Shows how much ammunition is left, or that there is no end of it.
class AmmoInfo final : public Component {
public:
    void SetValue(int count);
    std::optional<std::string> Group() const { return m_groups->CurrentGroupName(); }
    void SetGroup(std::string_view name) { m_groups->SetCurrentGroupName(name); }
    void SetInfiniteAmmo(bool infinite);

private:
    REFLECTED(AmmoInfo);
    void Awake() override;

    Ref<GameObjectGroups> m_groups;
    std::vector<Ref<Text>> m_text;
    Ref<Image> m_infiniteImage;
    bool m_infiniteAmmo = false;
};
