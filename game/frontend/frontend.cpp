/*
 * Frames the front end as one state: entering it cuts the camera and creates two sound objects,
 * and leaving destroys them and unloads their prefabs. Inside it, one nested state picks the first
 * exit from the entry's name, and another turns button names into exits of the same name. The
 * music functions are static and drive the shared audio playlist, so they work without an active
 * front end.
 */
#include "game/frontend/frontend.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/localisation/localization.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/progress/data_access.h"
#include "game/views/ui_options_data_store.h"

REFLECT(Frontend, StateBehaviour) {
    FIELD(m_tavernAudioPrefab);
    FIELD(m_harbourAudioPrefab);
    FIELD(m_loadingScreens);
    FIELD(m_screensPanel);
    FIELD(m_screenButtons);
    FIELD(m_portView);
    // Content reaches the wrapper that takes no argument, because `PlayMusic` itself is static and
    // overloaded.
    METHOD_AS(PlayOpeningMusic, "PlayMusic");
}

class Frontend::state_FlowSelector final : public State<Frontend> {
    STATE(state_FlowSelector) {
        ENTRIES("startup", "battle");
        EXITS("harbor_title", "harbor");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        // Any entry but the start of the game, such as the return from a battle, goes to the harbour.
        const std::string entry = stateReference() ? stateReference()->EntryName() : std::string();
        // Without a state reference the name is empty, which also leads to the harbour.
        RequestExit(entry == "startup" ? "harbor_title" : "harbor");
    }
};

class Frontend::state_ChooseScreen final : public HandleButtonsState<Frontend> {
    STATE(state_ChooseScreen, HandleButtonsState<Frontend>) { EXITS("harbour", "tavern", "map"); }
    void Enter() override {
        if (Frontend* front = Owner().Get()) {
            if (front->m_screensPanel) front->m_screensPanel->Show();
            // The object's name is the key to its exit, so renaming a button object in the content
            // cuts it off from its screen.
            for (const Ref<Button>& button : front->m_screenButtons)
                if (button) button->SetInteractable(HasExit(button->GetGameObject().Name()));
        }
        // The bar's titles name the place, as the node's data has them.
        if (NavBarUI* bar = NavBarUI::Instance(); bar && stateReference()) {
            bar->SetTitleA(Kestrune::Localization::Get(stateReference()->GetValue("title_a").value_or("")));
            bar->SetTitleB(Kestrune::Localization::Get(stateReference()->GetValue("title_b").value_or("")));
        }
        HandleButtonsState::Enter();
    }
    void Exit() override {
        if (Owner() && Owner()->m_screensPanel) Owner()->m_screensPanel->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        // These exits are spelt "harbour", while the flow selector's is "harbor"; they belong to
        // different states and are not interchangeable.
        for (std::string_view screen : {"harbour", "tavern", "map"}) {
            if (!GameExtensionMethods::IsButton(name, screen)) continue;
            SafeExit(screen);
            return true;
        }
        return false;
    }
};

void Frontend::PlayMusic(const std::string& clip_name) {
    const UIOptionsDataStore* options = DataAccess::OptionsData();
    // Without an options store the music plays at full volume.
    const float volume = options ? options->MusicVolume() : 1.0f;
    Audio::FadePlaylist(volume, 1);
    Audio::StartPlaylist(Playlist);
    Audio::TriggerPlaylistClip(clip_name);
}

// Only the volume goes down, which is why `PlayMusic` begins by fading it up again.
void Frontend::StopMusic() { Audio::FadePlaylist(0, 1); }

void Frontend::Enter() {
    // The screen is covered as the front end is entered, so the cut is not seen.
    if (CameraController* camera = CameraController::Main(); camera && m_portView) camera->SetCamera(*m_portView, 0);
    // The order matters: `TavernAudio` reads index 0 and `HarbourAudio` index 1.
    m_frontendAudio[0] = m_tavernAudioPrefab.Instantiate<GameObject>();
    m_frontendAudio[1] = m_harbourAudioPrefab.Instantiate<GameObject>();
}

void Frontend::Exit() {
    // The instances go before the prefabs they were made from are unloaded, and the cleared
    // references make the accessors give none until the next entry.
    for (Ref<GameObject>& audio : m_frontendAudio) {
        if (audio) Destroy(audio.Get());
        audio = nullptr;
    }
    m_tavernAudioPrefab.UnLoad();
    m_harbourAudioPrefab.UnLoad();
}
