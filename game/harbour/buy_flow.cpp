/*
 * Drives the shop's purchase flow as nested states: a panel to choose how to pay, the offer of a
 * rewarded advert, its result, and a network check. While the flow is entered it holds the dialog
 * background, two navigation bar titles and a button listener. The states turn buttons and
 * conditions into named exits without naming the state that follows. They share fields of the
 * owning flow: the purchase flag, the time of the last advert and one dialog data object.
 */
#include "game/harbour/buy_flow.h"

#include "engine/device/device.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/shop_dialogs.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"
#include "framework/ui/game_extension_methods.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/journey_manager.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/harbour/advertising_manager.h"
#include "game/items/economy_data.h"
#include "game/progress/game_manager.h"

using GameExtensionMethods::IsButton;

REFLECT(BuyFlow, StateBehaviour) {}

namespace {

// Without a dialogs instance the call is dropped and the caller carries on, so a successful advert
// still pays its reward and starts the wait.
void ShowDialog(SimpleDialogObject& data) {
    if (BaseDialogs::Instance()) BaseDialogs::ShowSimple(data);
}

void HideDialogs() { BaseDialogs::HideSimple(); }

}  // namespace

void BuyFlow::Enter() {
    StateBehaviour::Enter();
    DialogAnimator::ShowBackground();
    ButtonHandler::OnButtonClick->Add(this, &BuyFlow::HandleButtonClick);
    if (NavBarUI* bar = NavBarUI::Instance()) {
        bar->PushTitle(Kestrune::Localization::Get("id_shop_title1;store"), NavBarUI::TitleId::TitleA);
        bar->PushTitle(Kestrune::Localization::Get("id_shop_title2;store"), NavBarUI::TitleId::TitleB);
    }
}

// Undoes what Enter set up. The pops must match the pushes there, one for each title id.
void BuyFlow::Exit() {
    if (NavBarUI* bar = NavBarUI::Instance()) {
        bar->PopTitle(NavBarUI::TitleId::TitleA);
        bar->PopTitle(NavBarUI::TitleId::TitleB);
    }
    StateBehaviour::Exit();
    DialogAnimator::HideBackground();
    ButtonHandler::OnButtonClick->Remove(this, &BuyFlow::HandleButtonClick);
}

// Takes no action on a click itself; the nested states answer buttons in their own HandleButton.
bool BuyFlow::HandleButtonClick(std::string_view, ButtonHandler&) { return true; }

// Created on first use, then reused by the offer and the result dialog. Values from the previous
// dialog stay in it, so a caller must set both rewards as well as the texts.
SimpleDialogObject& BuyFlow::AdvertData() {
    if (!m_dialogData) m_dialogData = &CreateAsset<SimpleDialogObject>();
    return *m_dialogData;
}

int BuyFlow::AdvertReward() { return EconomyData::GetAdvertReward(); }

// Starts the wait that AllowAdvert checks. Without a game manager the flag is still set, but the
// stored time keeps its earlier value.
void BuyFlow::AdvertWatched() {
    m_advertWatched = true;
    if (GameManager* game = GameManager::Instance()) m_lastAdvertWatched = game->CurrentTime();
}

// The first advert needs only the advertising manager's consent. After that more than 60 seconds
// must have passed: with one watched at second 100, a check at 160 is refused and one at 161
// passes. Without a game manager no time can be compared, so a repeat is refused.
bool BuyFlow::AllowAdvert() const {
    if (!AdvertisingManager::Instance().AdvertAllowed()) return false;
    if (!m_advertWatched) return true;
    GameManager* game = GameManager::Instance();
    return game && (game->CurrentTime() - m_lastAdvertWatched).TotalSeconds() > 60;
}

class BuyFlow::state_ChoosePurchaseType final : public HandleButtonsState<BuyFlow> {
    STATE(state_ChoosePurchaseType, HandleButtonsState<BuyFlow>) { EXITS("watch_advert", "back"); }
    void Enter() override {
        HandleButtonsState::Enter();
        // Each return to this panel clears the flag, so a purchase made earlier no longer holds
        // back the advert offer.
        if (BuyFlow* owner = Owner()) owner->m_purchaseMade = false;
        if (ShopDialogs::Available()) {
            ShopDialogs::PurchaseTypePanel().Show();
            ShopDialogs::ResetPurchasePanelPosition();
        }
    }
    void Exit() override {
        if (ShopDialogs::Available()) ShopDialogs::PurchaseTypePanel().Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsButton(name, "watch_advert")) {
            // By the plain name: with the "button_" or "_button" that a button's own name may carry it would name no
            // exit, and the flow would stop there.
            RequestExit("watch_advert");
            return true;
        }
        if (IsButton(name, "back")) {
            RequestExit("back");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }
};

// Offers the advert only when no purchase has been made since the flag was cleared, an advert is
// ready and the wait is over. Otherwise it leaves by "no" from within Enter, before any dialog is
// shown.
class BuyFlow::state_OfferAdvertismentDialog final : public HandleButtonsState<BuyFlow> {
    STATE(state_OfferAdvertismentDialog, HandleButtonsState<BuyFlow>) {
        EXITS("yes", "no");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        BuyFlow& owner = Require(Owner().Get());
        if (owner.m_purchaseMade || !AdvertisingManager::Instance().Ready() || !owner.AllowAdvert()) {
            RequestExit("no");
            return;
        }
        SimpleDialogObject& data = owner.AdvertData();
        // The order of the labels has to match HandleButton: the first is button0 and accepts, the
        // second is button1 and declines.
        data.SetData(SimpleDialogType::Center, Characters::Auto, "Store", "id_advertisement", "id_watch_advert",
                     {"id_go_ahead;Social", "id_no_thanks;Social"});
        data.primaryReward = 0;
        data.seconaryReward = AdvertReward();
        ShowDialog(data);
    }
    void Exit() override {
        HideDialogs();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsButton(name, "button0")) {
            RequestExit("yes");
            return true;
        }
        if (IsButton(name, "button1") || IsButton(name, "back")) {
            RequestExit("no");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }
};

// The name of the entry used decides the outcome. The reward is paid on entering, not on the
// continue button, so every entry by "success" pays again.
class BuyFlow::state_AdvertResultDialog final : public HandleButtonsState<BuyFlow> {
    STATE(state_AdvertResultDialog, HandleButtonsState<BuyFlow>) {
        ENTRIES("success", "skipped", "failed");
        EXITS("exit");
    }
    void Enter() override {
        HandleButtonsState::Enter();
        BuyFlow& owner = Require(Owner().Get());
        const std::string entry = stateReference() ? stateReference()->EntryName() : "";
        SimpleDialogObject& data = owner.AdvertData();
        if (entry == "success") {
            // Makes the offer state leave by "no" until the purchase panel is entered again.
            owner.m_purchaseMade = true;
            if (GameManager* game = GameManager::Instance()) game->AwardSecondary(AdvertReward());
            data.SetData(SimpleDialogType::Center, Characters::Auto, "Store", "id_advertisement", "id_advert_success",
                         {"id_continue"});
            data.primaryReward = 0;
            data.seconaryReward = AdvertReward();
            ShowDialog(data);
            owner.AdvertWatched();
        } else if (BaseDialogs::Instance()) {
            BaseDialogs::ShowSimple("Store", "id_advertisement",
                                    entry == "skipped" ? "id_advert_skipped" : "id_advert_failure", {"id_continue"});
        }
    }
    void Exit() override {
        HideDialogs();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsButton(name, "button0") || IsButton(name, "back")) {
            RequestExit("exit");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }
};

// Passes straight through when the network is reachable. Otherwise it shows an error and stays
// until the player dismisses it or the connection returns.
class BuyFlow::state_TestInternet final : public HandleButtonsState<BuyFlow> {
    STATE(state_TestInternet, HandleButtonsState<BuyFlow>) {
        EXITS("success", "failure");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        if (Engine::Device::Current().networkReachable) {
            RequestExit("success");
            return;
        }
        // With no dialog to show, the state still waits here, and Execute can end it.
        if (!BaseDialogs::Instance()) return;
        const bool harbour =
            JourneyManager::Instance() && JourneyManager::Instance()->CurrentLocation() == JourneyLocation::Harbour;
        BaseDialogs::SimpleDialogData().SetCharacter(harbour ? Characters::HarbourMaster : Characters::Quartermaster);
        BaseDialogs::ShowSimple("Store", "id_error", "id_internet_not_reachable", {"id_continue"});
    }
    // Repeats the test while the error is showing, so a restored connection continues by "success"
    // without a button press.
    void Execute() override {
        if (Engine::Device::Current().networkReachable) RequestExit("success");
    }
    void Exit() override {
        HideDialogs();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // Compared exactly, unlike the shop's other buttons.
        if (name == "button0") {
            RequestExit("failure");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }
};
