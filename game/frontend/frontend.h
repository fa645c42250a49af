#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/assets/prefab_resource.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/ui/faders/fade_controller.h"

/// The state that frames the whole front end. While it is active it holds the tavern's and the harbour's sound
/// objects, and its flow selector sends the start of the game to the title and every later entry to the harbour.
/// Each entry cuts the main camera to the port's view, wherever a battle left it.
class Frontend final : public StateBehaviour {
public:
    /// Leaves by "harbor_title" when entered by "startup", else by "harbor".
    class state_FlowSelector;
    /// The way ashore from the front end: one button for each screen, which leaves by the exit of the button's name.
    /// A button can be pressed only while the graph links its exit, so a screen not yet plugged in shows disabled.
    class state_ChooseScreen;

    static constexpr std::string_view Playlist = "music_fe";

    /// The front end's opening clip, for controls and animations that bind it.
    static void PlayMusic() { PlayMusic("music"); }
    /// Fades the front end's music in to the player's music volume over a second and plays that clip.
    static void PlayMusic(const std::string& clip_name);
    /// Fades the music out over a second; the playlist runs on silently.
    static void StopMusic();

    /// The tavern's sound object, then the harbour's; none while the state is not active.
    GameObject* TavernAudio() const { return m_frontendAudio[0].Get(); }
    GameObject* HarbourAudio() const { return m_frontendAudio[1].Get(); }

private:
    REFLECTED(Frontend);
    void Enter() override;
    void Exit() override;
    /// What content calls as "PlayMusic".
    void PlayOpeningMusic() { PlayMusic(); }

    PrefabResource m_tavernAudioPrefab;
    PrefabResource m_harbourAudioPrefab;
    Ref<RectTransform> m_loadingScreens;
    Ref<FadeController> m_screensPanel;  ///< Holds the screens' buttons.
    /// Each named as the screen it leads to: "harbour", "tavern", "map".
    std::vector<Ref<Button>> m_screenButtons;
    Ref<CameraPos> m_portView;  ///< Optional.
    std::array<Ref<GameObject>, 2> m_frontendAudio;
};
