#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

/// Lets the player choose a login provider or none, explains the login and warns before going without.
class LoginUI final : public StateBehaviour {
public:
    class state_chooseLoginProvider;
    class state_loginInfo;
    class state_skipLoginWarning;

    void Enter() override;

private:
    REFLECTED(LoginUI);

    Ref<FadeController> m_loginPanel;
};
