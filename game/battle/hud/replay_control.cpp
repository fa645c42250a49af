/*
 * Shows the record, stop and play buttons according to what the recorder reports. Clicks only send
 * requests to ReplayRecording; its reset, start and stop events then choose the visible button.
 * Activate clears both flags for a new fight, and Deactivate switches on playback mode, in which
 * Update decides each frame whether the play button is offered.
 */
#include "game/battle/hud/replay_control.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/tools/replay_recording.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/button_handler.h"

REFLECT(ReplayControl, Component) {
    FIELD(m_buttonContainer);
    FIELD(m_recordButton);
    FIELD(m_stopButton);
    FIELD(m_playButton);
    FIELD(m_replayEnablingQuest);
}

void ReplayControl::Start() {
    ButtonHandler::OnButtonClick->Add(this, &ReplayControl::HandleButton);
    ReplayRecording::OnResetRecording().Add(this, &ReplayControl::HandleReset);
    ReplayRecording::OnStartRecording().Add(this, &ReplayControl::HandleStart);
    ReplayRecording::OnStopRecording().Add(this, &ReplayControl::HandleStop);
}

void ReplayControl::OnDestroy() {
    ButtonHandler::OnButtonClick->RemoveAll(this);
    ReplayRecording::OnResetRecording().RemoveAll(this);
    ReplayRecording::OnStartRecording().RemoveAll(this);
    ReplayRecording::OnStopRecording().RemoveAll(this);
}

void ReplayControl::Activate() {
    // Cleared so that a recording from an earlier objective is not offered; only HandleStart sets
    // it again.
    m_recordingMade = false;
    m_playbackMode = false;
    const bool offered = ReplayRecording::APIAvailable() && m_replayEnablingQuest &&
                         m_replayEnablingQuest->State() != QuestState::Inactive;
    m_buttonContainer->GetGameObject().SetActive(offered);
    if (!offered) return;
    ReplayRecording::StopRecording();
    ReplayRecording::ResetRecording();
}

void ReplayControl::Deactivate() {
    ReplayRecording::StopRecording();
    m_playbackMode = true;
}

void ReplayControl::Update() {
    if (!m_playbackMode) return;
    // Polled each frame, so the panel appears as soon as the recording is available and goes when
    // it no longer is. HandleStop has hidden all three buttons, so play is switched on here.
    const bool offered = ReplayRecording::recordingAvailable() && m_recordingMade;
    m_buttonContainer->GetGameObject().SetActive(offered);
    if (offered) m_playButton->SetActive(true);
}

bool ReplayControl::HandleButton(std::string_view name, ButtonHandler&) {
    // Exact names: these buttons are the panel's own.
    if (name == "stop_recording") {
        ReplayRecording::StopRecording();
    } else if (name == "start_recording") {
        ReplayRecording::StartRecording();
    } else if (name == "play_recording") {
        // The click counts as handled even when nothing is played, because a recording is running
        // or none is available.
        if (!ReplayRecording::isRecording() && ReplayRecording::recordingAvailable()) ReplayRecording::PlayRecording();
    } else {
        return false;
    }
    return true;
}

void ReplayControl::ShowButtons(bool record, bool stop, bool play) {
    m_recordButton->SetActive(record);
    m_stopButton->SetActive(stop);
    m_playButton->SetActive(play);
}

void ReplayControl::HandleReset() { ShowButtons(true, false, false); }

void ReplayControl::HandleStart() {
    ShowButtons(false, true, false);
    m_recordingMade = true;
}

void ReplayControl::HandleStop() { ShowButtons(false, false, false); }
