#pragma once

#include "framework/core/states/state.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/game_extension_methods.h"

/// A state that hears button clicks while it is entered. An override of `Enter` or `Exit` calls the one here.
template <class T>
class HandleButtonsState : public State<T> {
public:
    void Enter() override { ButtonHandler::OnButtonClick->Add(this, &HandleButtonsState::HandleButton); }
    void Exit() override { ButtonHandler::OnButtonClick->Remove(this, &HandleButtonsState::HandleButton); }

    /// Gives whether it took the click. Compare names with `GameExtensionMethods::IsButton`.
    virtual bool HandleButton(std::string_view /*name*/, ButtonHandler& /*button*/) { return false; }
};
