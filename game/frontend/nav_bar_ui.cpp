/*
 * Feeds the navigation bar's texts to the global data store and switches its buttons on and off.
 * While the bar's state is active it follows the fleet's current loadout and that loadout's
 * properties, and either one changing rewrites the ship's class, tier and rating. Titles go
 * through two stacks and are published after each change. The nested states act on the bar through
 * its public methods, so a state that shows it or pushes an entry on entering undoes that on
 * leaving.
 */
#include "game/frontend/nav_bar_ui.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_access.h"
#include "game/views/ui_global_data_store.h"

REFLECT(NavBarUI, StateBehaviour) {
    FIELD(m_root);
    FIELD(m_buttons);
}

namespace {

WorldLocal<Ref<NavBarUI>> s_instance;

using GameExtensionMethods::IsButton;

}  // namespace

class NavBarUI::state_CheckAvailable final : public State<NavBarUI> {
    STATE(state_CheckAvailable) {
        EXITS("true", "false");
        LEAVES_AT_ONCE();
    }
    // Asks for the shared instance and not for the owner, since the question is whether a bar
    // exists at all.
    void Enter() override { RequestExit(NavBarUI::Instance() ? "true" : "false"); }
};

class NavBarUI::state_Show final : public State<NavBarUI> {
    STATE(state_Show) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Owner()) Owner()->Show();
        RequestExit("exit");
    }
};

class NavBarUI::state_Hide final : public State<NavBarUI> {
    STATE(state_Hide) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Owner()) Owner()->Hide();
        RequestExit("exit");
    }
};

class NavBarUI::state_TavernNavBar final : public State<NavBarUI> {
    STATE(state_TavernNavBar) { EXITS(); }
    void Enter() override {
        if (Owner()) Owner()->Show();
    }
    void Exit() override {
        if (Owner()) Owner()->Hide();
    }
};

class NavBarUI::state_HarborNavBar final : public HandleButtonsState<NavBarUI> {
    STATE(state_HarborNavBar, HandleButtonsState<NavBarUI>) { EXITS(); }
    // Shows the bar only: the clicks are the interaction handler's.
    void Enter() override {
        if (Owner()) Owner()->Show();
    }
    // Neither this nor `Enter` calls the base class's version, so the two must change together.
    void Exit() override {
        if (Owner()) Owner()->Hide();
    }
};

class NavBarUI::state_DisableButtons final : public State<NavBarUI> {
    STATE(state_DisableButtons) { EXITS(); }
    void Enter() override {
        // A push, and not a plain disable, lets these states nest. Over the base entry 1, pushing
        // 0 disables the buttons and pushing 1 enables them; popping that 1 disables them again,
        // and popping the 0 enables them.
        if (Owner()) Owner()->PushState(0);
    }
    void Exit() override {
        if (Owner()) Owner()->PopState();
    }
};

class NavBarUI::state_EnableButtons final : public State<NavBarUI> {
    STATE(state_EnableButtons) { EXITS(); }
    void Enter() override {
        if (Owner()) Owner()->PushState(1);
    }
    void Exit() override {
        if (Owner()) Owner()->PopState();
    }
};

class NavBarUI::state_InteractionHandler final : public HandleButtonsState<NavBarUI> {
    STATE(state_InteractionHandler, HandleButtonsState<NavBarUI>) {
        EXITS("facebook", "repair", "purchase_currency", "leaderboards", "achievements", "screenshot");
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (IsButton(name, "facebook")) return Leave("facebook");
        // Two buttons share this exit.
        if (IsButton(name, "repair") || IsButton(name, "sails")) return Leave("repair");
        if (IsButton(name, "vip")) {
            const UIGlobalDataStore* store = DataAccess::GlobalData();
            // A player who has VIP already is sent to "repair", others to buy currency. A missing
            // store counts as not having it.
            return Leave(store && store->Vip() ? "repair" : "purchase_currency");
        }
        if (IsButton(name, "currency")) return Leave("purchase_currency");
        if (IsButton(name, "leaderboards")) return Leave("leaderboards");
        if (IsButton(name, "achievements")) return Leave("achievements");
        if (IsButton(name, "screenshot")) return Leave("screenshot");
        return false;
    }
    // Gives true so that a matched button can request its exit and report the click as handled in
    // one return.
    bool Leave(std::string_view exit) {
        RequestExit(exit);
        return true;
    }
};

NavBarUI* NavBarUI::Instance() { return s_instance->Get(); }

void NavBarUI::Awake() {
    Hide();
    *s_instance = this;
    m_stack = {};
    m_stackIndex = 0;
    // Only the record is set here. The buttons keep the interactability they were authored with
    // until the first push, pop or direct call.
    m_stack[0] = 1;
    m_titleA = SimpleStack<std::optional<std::string>>(5);
    m_titleB = SimpleStack<std::optional<std::string>>(5);
}

void NavBarUI::OnDestroy() {
    Unsubscribe();
    // A later bar may have taken the slot in its own `Awake`, and the end of this one must not
    // clear it.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

void NavBarUI::Enter() {
    ShipManager& fleet = ShipManager::Instance();
    fleet.OnCurrentLoadoutChanged.Add(this, &NavBarUI::HandleLoadoutChanged);
    // The event tells only of later changes, so the loadout that is current already is taken by
    // hand.
    if (std::shared_ptr<ShipLoadout> current = fleet.CurrentLoadout()) HandleLoadoutChanged(current);
}

void NavBarUI::Exit() {
    // At shutdown the manager may be gone first, and then there is nothing to unsubscribe from.
    if (ShipManager::Available())
        ShipManager::Instance().OnCurrentLoadoutChanged.Remove(this, &NavBarUI::HandleLoadoutChanged);
    Unsubscribe();
    m_loadout = nullptr;
}

// Can be called repeatedly: once the reference is cleared, a further call does nothing.
void NavBarUI::Unsubscribe() {
    if (m_properties) m_properties->OnPropertiesUpdated.Remove(this, &NavBarUI::HandlePropertiesUpdated);
    m_properties = nullptr;
}

void NavBarUI::HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout) {
    // The old subscription goes first. Without this, being given the same loadout twice would
    // subscribe twice and update the texts twice for one change.
    Unsubscribe();
    m_loadout = loadout;
    if (m_loadout && m_loadout->LoadoutProperties()) {
        m_properties = m_loadout->LoadoutProperties();
        m_properties->OnPropertiesUpdated.Add(this, &NavBarUI::HandlePropertiesUpdated);
    }
    UpdateShipInfo();
}

void NavBarUI::HandlePropertiesUpdated(ShipProperties&) { UpdateShipInfo(); }

void NavBarUI::UpdateShipInfo() {
    // With no loadout or no ship item the store keeps the texts of the last ship.
    if (!m_loadout || !m_loadout->ShipItem()) return;
    UIGlobalDataStore* store = DataAccess::GlobalData();
    if (!store) return;
    const ShipItem& ship = *m_loadout->ShipItem();
    switch (ship.ShipClass()) {
        case ShipClass::Hawk: store->SetShipClass(Kestrune::Localization::Get("default_hawk;ships")); break;
        case ShipClass::Swift: store->SetShipClass(Kestrune::Localization::Get("default_swift;ships")); break;
        case ShipClass::Condor: store->SetShipClass(Kestrune::Localization::Get("default_condor;ships")); break;
        case ShipClass::Any: break;
    }
    // In the player's words, as the cards give it ("Rang 1" in French), not a letter that reads as English.
    store->SetShipTier(
        Format("{0} {1}", Kestrune::Localization::Get("id_tier;frontend"), static_cast<int>(ship.Tier())));
    // A loadout without properties shows a rating of 0.
    store->SetShipRating(m_loadout->LoadoutProperties() ? m_loadout->LoadoutProperties()->ShownRating() : 0);
}

void NavBarUI::SetTitle(const std::string& title, TitleId id) {
    (id == TitleId::TitleA ? m_titleA : m_titleB).Set(title);
    Publish();
}

void NavBarUI::PushTitle(const std::string& title, TitleId id) {
    // The semicolon alone is enough: "default_hawk;ships" has no "id_" but is still looked up. A
    // literal title must therefore contain no semicolon.
    const bool translate = title.starts_with("id_") || title.find(';') != std::string::npos;
    (id == TitleId::TitleA ? m_titleA : m_titleB).Push(translate ? Kestrune::Localization::Get(title) : title);
    Publish();
}

void NavBarUI::PopTitle(TitleId id) {
    (id == TitleId::TitleA ? m_titleA : m_titleB).Pop();
    Publish();
}

// Sends both lines whichever one changed. Without a store the stacks still hold the titles, and
// the next publish that finds a store sends them.
void NavBarUI::Publish() {
    UIGlobalDataStore* store = DataAccess::GlobalData();
    if (!store) return;
    store->SetNavBarTitleA(m_titleA.Current);
    store->SetNavBarTitleB(m_titleB.Current);
}

void NavBarUI::PushState(int desired_state) {
    // The base takes index 0, so nine pushes fit. At index 9 a further push changes neither the
    // stack nor the buttons.
    if (m_stackIndex >= StackSize - 1) {
        Log::Error("Navigation Bar State stack has reached limit of 10");
        return;
    }
    m_stack[++m_stackIndex] = desired_state;
    SetState(desired_state);
}

void NavBarUI::PopState() {
    if (m_stackIndex <= 0) return;
    --m_stackIndex;
    // Applies the entry that the pop uncovered, so the buttons return to what they were under it.
    SetState(m_stack[m_stackIndex]);
}

// Does not touch the stack, so the effect of a direct call lasts only until the next push or pop,
// and `CurrentState` does not show it.
void NavBarUI::SetState(int desired_state) {
    if (desired_state != 0)
        EnableButtons();
    else
        DisableButtons();
}

void NavBarUI::EnableButtons() {
    for (const Ref<Button>& button : m_buttons)
        if (button) button->SetInteractable(true);
}

void NavBarUI::DisableButtons() {
    for (const Ref<Button>& button : m_buttons)
        if (button) button->SetInteractable(false);
}

void NavBarUI::Show() {
    if (m_root) m_root->Show();
}
void NavBarUI::Hide() {
    if (m_root) m_root->Hide();
}
void NavBarUI::HideImmediate() {
    if (m_root) m_root->HideImmediate();
}
