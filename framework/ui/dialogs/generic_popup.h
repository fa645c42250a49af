#pragma once

#include "framework/core/game_object_groups.h"
#include "framework/core/scenes/state_scene_proxy.h"

/// Shows one of several named layouts, and tells the objects above it which of its buttons is pressed.
class GenericPopup : public StateBehaviour {
public:
    /// An id that names no group shows nothing, though the popup then does not count as hidden.
    virtual void Show(std::string_view id);
    virtual void Hide();
    bool Hidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }

    void OnOk() { SendMessageUpwards("OnOkPressed", this); }
    void OnCancel() { SendMessageUpwards("OnCancelPressed", this); }
    void OnContinue() { SendMessageUpwards("OnContinuePressed", this); }
    void OnReplay() { SendMessageUpwards("OnReplayPressed", this); }

protected:
    void Awake() override;

    Ref<GameObjectGroups> m_groups;  ///< The one beside it if none is given.

private:
    REFLECTED(GenericPopup);

    bool m_hidden = false;
};

/// A proxy scene that holds a popup, and is left by that popup's buttons.
class DialogSceneProxy final : public StateSceneProxy {
    REFLECTED(DialogSceneProxy);
    void OnOkPressed() { RequestExit("ok"); }
    void OnCancelPressed() { RequestExit("cancel"); }
};
