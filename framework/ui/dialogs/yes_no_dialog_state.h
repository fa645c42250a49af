#pragma once

#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"

/// A state that asks a question in the simple dialog, which its `Enter` shows: the dialog's first button leaves by
/// "yes", its second by "no", and leaving hides the dialog.
template <class T>
class YesNoDialogState : public HandleButtonsState<T> {
public:
    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState<T>::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (GameExtensionMethods::IsButton(name, "button0")) {
            this->RequestExit("yes");
        } else if (GameExtensionMethods::IsButton(name, "button1")) {
            this->RequestExit("no");
        } else {
            return false;
        }
        return true;
    }
};
