#pragma once

#include "engine/core.h"
#include "engine/ui/rect_transform.h"

class ButtonHandler;
class Quest;

/// The HUD's record, stop and play buttons for a video of the battle. It is offered only where the recorder is
/// available and its quest has opened the feature; after an objective it offers the recording made in it.
class ReplayControl final : public Component {
public:
    /// When an objective's fight begins.
    void Activate();
    /// When it ends: from now on the panel offers playback.
    void Deactivate();

private:
    REFLECTED(ReplayControl);
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    bool HandleButton(std::string_view name, ButtonHandler& button);
    void HandleReset();
    void HandleStart();
    void HandleStop();
    void ShowButtons(bool record, bool stop, bool play);

    Ref<RectTransform> m_buttonContainer;
    Ref<GameObject> m_recordButton;
    Ref<GameObject> m_stopButton;
    Ref<GameObject> m_playButton;
    Ref<Quest> m_replayEnablingQuest;
    bool m_recordingMade = false;
    bool m_playbackMode = false;
};
