#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "framework/core/simple_stack.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

class ShipLoadout;
class ShipProperties;

/// The bar along the harbour and tavern screens: two title lines that the screen sets, the class, tier and rating of
/// the current ship, and a row of buttons that a small stack switches on and off. Its nested states show and hide it
/// and turn its clicks into named exits.
class NavBarUI final : public StateBehaviour, public Kestrune::IFadeController {
public:
    enum class TitleId { TitleA, TitleB };

    /// "true" when there is a bar, else "false".
    class state_CheckAvailable;
    class state_Show;
    class state_Hide;
    /// Shown while it is entered.
    class state_TavernNavBar;
    class state_HarborNavBar;
    /// Push a disabled or enabled entry on entering, and pop it on leaving.
    class state_DisableButtons;
    class state_EnableButtons;
    /// Turns the bar's clicks into exits.
    class state_InteractionHandler;

    static constexpr int StackSize = 10;

    /// The single bar, or none.
    static NavBarUI* Instance();

    void SetTitleA(const std::string& title) { SetTitle(title, TitleId::TitleA); }
    void SetTitleB(const std::string& title) { SetTitle(title, TitleId::TitleB); }
    /// Replaces the current line as it stands, untranslated.
    void SetTitle(const std::string& title, TitleId id);
    /// Translates a text id (one that starts with "id_" or names a sheet) and saves the line it replaces.
    void PushTitle(const std::string& title, TitleId id);
    /// Brings back the line saved last; none when nothing was saved.
    void PopTitle(TitleId id);

    /// A push beyond the stack's room is refused, and logged.
    void PushState(int desired_state);
    /// The base entry, which enables the buttons, is never popped.
    void PopState();
    /// Non-zero enables every button.
    void SetState(int desired_state);
    void EnableButtons();
    void DisableButtons();
    /// The entry on top of the button-state stack.
    int CurrentState() const { return m_stack[m_stackIndex]; }

    void HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout);
    void HandlePropertiesUpdated(ShipProperties& properties);
    void UpdateShipInfo();

    void Show() override;
    void Hide() override;
    void HideImmediate() override;
    const std::string& name() const override { return Name(); }

private:
    REFLECTED(NavBarUI);
    void Awake() override;
    void OnDestroy() override;
    void Enter() override;
    void Exit() override;

    void Publish();
    void Unsubscribe();

    Ref<FadeController> m_root;
    std::vector<Ref<Button>> m_buttons;
    int m_stackIndex = 0;
    std::array<int, StackSize> m_stack{};
    SimpleStack<std::optional<std::string>> m_titleA{5};
    SimpleStack<std::optional<std::string>> m_titleB{5};
    std::shared_ptr<ShipLoadout> m_loadout;
    /// The properties whose updates it hears, kept so that it can stop hearing them after the loadout changed them.
    std::shared_ptr<ShipProperties> m_properties;
};
REFLECT_ENUM(NavBarUI::TitleId, TitleA, TitleB);
