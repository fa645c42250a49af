#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/text/text.h"
#include "framework/ui/buttons/button_handler.h"

/// The player's achievements or best scores, as the games service keeps them, in a dialog of the game's own: a title
/// on a banner, the lines on parchment, and a close button ("games_close"). While it is up its shade takes the pointer,
/// and it takes the back key first.
class BestsSheet final : public Component, public IButtonHandlerPriority {
public:
    /// Opens a sheet with these lines; with none it says that there is nothing yet.
    static BestsSheet* Show(const std::string& title, const std::vector<std::string>& lines);

    /// Closes it, as its button does.
    void Close();

    int Priority() const override { return ButtonHandler::Highest; }

private:
    REFLECTED(BestsSheet);
    void OnEnable() override;
    void OnDisable() override;
    bool HandleButton(std::string_view name, ButtonHandler& button);

    Ref<Text> m_title;
    Ref<Text> m_lines;
};
