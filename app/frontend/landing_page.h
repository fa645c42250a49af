#pragma once

#include <string>

#include "engine/ui/rect_transform.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

/// The title page: the big play button, the settings button and the games-service, account and more-games buttons.
/// Each button leaves by an exit of its own name.
class LandingPage final : public StateBehaviour {
public:
    class state_WaitForButtonThru;
    class state_ShowPlayButton;
    class state_HidePlayButton;

private:
    REFLECTED(LandingPage);

    Ref<FadeController> m_panel;
    Ref<FadeController> m_playButton;
    Ref<RectTransform> m_settingsButton;  ///< Its groups show the games service's sign.
    std::string m_moreGamesUrl;           ///< The publisher's page in the app store.
    Ref<GameObject> m_moreGamesButton;    ///< Shown only when there is a page to open.
};

/// A state that the graph can name, with no behaviour of its own.
class StartButton final : public StateBehaviour {
private:
    REFLECTED(StartButton);
};
