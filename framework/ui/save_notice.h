#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/core/cached_behaviour.h"

namespace Kestrune {
class Label;
}

/// Tells the player, over every screen, while their progress cannot be written to the device (a full disk, say), so
/// that they do not quit and lose it; and once it is written again, says so for a few seconds.
class SaveNotice final : public CachedBehaviour {
public:
    enum class Showing { Nothing, Failing, Saved };
    Showing Shows() const { return m_showing; }

private:
    REFLECTED(SaveNotice);
    void Start() override;
    void Update() override;
    void Check(ContentCheck& check) const override;
    void Show(Showing showing);

    Ref<RectTransform> m_panel;
    Ref<Kestrune::Label> m_text;
    std::string m_sheet = "saves";
    std::string m_failingText = "id_saves_failing";
    std::string m_savedText = "id_saves_saved";
    float m_savedSeconds = 4;  ///< Real seconds for which the second text stays.

    Showing m_showing = Showing::Nothing;
    double m_hideAt = 0;
};
