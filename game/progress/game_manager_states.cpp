/*
 * Runs the dialogs for daily gems, sail repairs and app rating as states that act on their owning
 * GameManager. Enter typically decides from stored data whether to show a dialog or request an
 * exit straight away; HandleButton then turns a press into an exit, and Exit takes the dialog
 * down. The repair states share the global data store: state_ShowRepairsDialog writes the price
 * there and state_FullRepair charges it, so the first has to run before the second. Sails, gems
 * and rewards change through the manager, while the timing of the rating question is kept in the
 * device's preferences.
 */
#include "engine/device/preferences.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/shop_dialogs.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "game/campaign/journey_manager.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/items/economy_data.h"
#include "game/progress/authentication.h"
#include "game/progress/game_manager.h"
#include "game/reporting/game_analytics.h"
#include "game/views/ui_global_data_store.h"

using GameExtensionMethods::IsButton;

namespace {

// Lets several buttons share one branch; an empty list matches nothing.
bool IsAnyOf(std::string_view name, std::initializer_list<std::string_view> buttons) {
    return std::ranges::any_of(buttons, [&](std::string_view button) { return IsButton(name, button); });
}

}  // namespace

// The hours since the stored date pick the outcome: under 12 changes nothing, 12 to 36 inclusive
// pays and extends the run, more than 36 restarts it. A player who checks once a day after the
// first check gets 1, 2, 3, 4 and 5 gems, then 5 for each further day in a row.
class GameManager::state_DailyReward final : public HandleButtonsState<GameManager> {
    STATE(state_DailyReward) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        HandleButtonsState::Enter();
        // The early exits below show no dialog, and Exit relies on this flag to know that there is
        // nothing to hide.
        m_dilaogOpened = false;
        GameManager& owner = *Owner();
        RewardData& record = owner.RewardRecord();
        const DateTime now = owner.CurrentTime();
        if (record.m_lastRewardDate.empty()) {
            // The first check only starts the clock.
            record.m_lastRewardDate = now.ToString();
            owner.SaveRewardData();
            RequestExit("exit");
            return;
        }
        const std::optional<DateTime> last = DateTime::Parse(record.m_lastRewardDate);
        if (!last) {
            RequestExit("exit");
            return;
        }
        const double hours = (now - *last).TotalHours();
        // The date stays as it was, so checking early does not postpone the reward: after checks
        // at 5 and 11 hours, one at 13 hours still pays. A negative difference ends here too.
        if (hours < 12) {
            RequestExit("exit");
        } else if (hours <= 36) {
            record.m_lastRewardDate = now.ToString();
            // The run is raised before the gems are worked out, so the first paid day gives 1 and
            // not 0. It falls back to 0 after a missed day, while m_rewardsGiven keeps counting.
            record.m_rewardRun = SaturatingAdd(record.m_rewardRun, 1);
            record.m_rewardsGiven = SaturatingAdd(record.m_rewardsGiven, 1);
            // A run of 3 gives 3 gems and a run of 9 gives 5; the stored run itself is not held at
            // 5.
            const int gems = std::clamp(record.m_rewardRun, 0, 5);
            owner.AwardPrimary(gems);
            owner.SaveRewardData();
            // Gems and record are already settled here, so the dialog only reports them and
            // closing it changes no balance.
            SimpleDialogObject& dialog = Require(owner.m_rewardDialog.Get());
            dialog.primaryReward = gems;
            BaseDialogs::ShowSimple(dialog);
            m_dilaogOpened = true;
        } else {
            // A day was missed: the run starts again, and this check grants nothing.
            record.m_lastRewardDate = now.ToString();
            record.m_rewardRun = 0;
            owner.SaveRewardData();
            RequestExit("exit");
        }
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsAnyOf(name, {"button0", "back"})) {
            RequestExit("exit");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }

    void Exit() override {
        if (std::exchange(m_dilaogOpened, false)) BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }

    bool m_dilaogOpened = false;  ///< This entry showed the reward dialog.
};

class GameManager::state_RepairFlow final : public HandleButtonsState<GameManager> {
    STATE(state_RepairFlow) { EXITS(); }

    void Enter() override {
        HandleButtonsState::Enter();
        DialogAnimator::ShowBackground();
        // Exit pops the titles from this same bar, even if another instance has been published by
        // then. With no bar the flow runs without titles.
        m_bar = NavBarUI::Instance();
        if (m_bar) {
            m_bar->PushTitle("id_repair_title1;frontend", NavBarUI::TitleId::TitleA);
            m_bar->PushTitle("id_repair_title2;frontend", NavBarUI::TitleId::TitleB);
        }
    }
    // Its children handle the flow.
    bool HandleButton(std::string_view, ButtonHandler&) override { return true; }
    void Exit() override {
        // Only the bar that was given the titles, and only once: a reset exits twice.
        if (NavBarUI* bar = std::exchange(m_bar, nullptr)) {
            bar->PopTitle(NavBarUI::TitleId::TitleA);
            bar->PopTitle(NavBarUI::TitleId::TitleB);
        }
        DialogAnimator::HideBackground();
        HandleButtonsState::Exit();
    }

private:
    Ref<NavBarUI> m_bar;
};

// Fills the store with the speaker, the advert choice and the price before the dialog is shown.
// The price set here is the one state_FullRepair later charges.
class GameManager::state_ShowRepairsDialog final : public HandleButtonsState<GameManager> {
    STATE(state_ShowRepairsDialog) { EXITS("full_repair", "invite_friends", "watch_video", "back"); }

    void Enter() override {
        HandleButtonsState::Enter();
        GameManager& owner = *Owner();
        const bool inHarbour =
            JourneyManager::Instance() && JourneyManager::Instance()->CurrentLocation() == JourneyLocation::Harbour;
        BaseDialogs::SimpleDialogData().SetCharacter(inHarbour ? Characters::HarbourMaster : Characters::Quartermaster);
        UIGlobalDataStore& store = owner.DataStore();
        // With every sail whole an advert would earn nothing, because repairs stop at MaxSails.
        store.SetAllowAdvert(store.NumSails() < store.MaxSails());
        if (owner.SailsQuestComplete()) {
            const EconomyData* economy = EconomyData::Instance();
            // Without economy data the cost already in the store stays.
            store.SetFullRepairCost(economy ? economy->GemsSailsRepairCost : store.FullRepairCost());
            store.SetFreeRepair(false);
        } else {
            // Until the sails quest is done the repair is free, so the tutorial cannot get stuck.
            store.SetFullRepairCost(0);
            store.SetFreeRepair(true);
        }
        BaseDialogs::ShowRepairsDialog();
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // Buttons and exits bear the same names, so the matched name is passed on as the exit. A
        // new choice needs its name both here and in EXITS.
        for (const std::string_view exit : {"full_repair", "invite_friends", "watch_video", "back"}) {
            if (IsButton(name, exit)) {
                RequestExit(exit);
                return true;
            }
        }
        return HandleButtonsState::HandleButton(name, button);
    }

    void Exit() override {
        BaseDialogs::HideRepairsDialog();
        HandleButtonsState::Exit();
    }
};

class GameManager::state_FullRepair final : public HandleButtonsState<GameManager> {
    STATE(state_FullRepair) {
        EXITS("success", "get_funds", "back");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        HandleButtonsState::Enter();
        GameManager& owner = *Owner();
        UIGlobalDataStore& store = owner.DataStore();
        const int cost = store.FullRepairCost();
        // SpendPrimary does not refuse a price above the balance, so the check has to come first.
        // A cost of 0 passes even with no gems, which is how the free tutorial repair takes this
        // same path.
        if (store.CurrencyData()->PrimaryCurrency() >= cost) {
            owner.SpendPrimary(cost);
            // Asking for MaxSails fills up from any count, since RepairSails stops at that limit.
            owner.RepairSails(store.MaxSails(), "premium");
            m_success = true;
            RequestExit("success");
            return;
        }
        m_success = false;
        BaseDialogs::ShowSimple("Store", "id_not_enough_funds_title", "id_not_enough_funds_content", {"id_continue"});
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsButton(name, "button0")) {
            // After a refused payment the player is sent to the shop only if it is available,
            // otherwise back.
            RequestExit(m_success ? "success" : ShopDialogs::Available() ? "get_funds" : "back");
            return true;
        }
        if (IsButton(name, "back")) {
            RequestExit("back");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }

    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }

    bool m_success = false;  ///< The repair was paid.
};

// Shows no dialog: the repair is granted and the exit requested within Enter, so each entry grants
// one repair.
class GameManager::state_InviteRepair final : public HandleButtonsState<GameManager> {
    STATE(state_InviteRepair) {
        EXITS("success");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        HandleButtonsState::Enter();
        GameManager& owner = *Owner();
        owner.RepairSails(owner.DataStore().InviteRepairQuantity(), "invite");
        RequestExit("success");
    }
};

class GameManager::state_AdvertResultDialog final : public HandleButtonsState<GameManager> {
    STATE(state_AdvertResultDialog) {
        ENTRIES("success", "skipped", "failed");
        EXITS("exit");
    }

    void Enter() override {
        HandleButtonsState::Enter();
        // Without a state reference the name is empty, which gives the failure text and no repair.
        const std::string entry = stateReference() ? stateReference()->EntryName() : std::string();
        std::string content = "id_advert_failure";
        if (entry == "success") {
            // Paid on entry, before the dialog appears, so the player has the sails whichever
            // button closes it.
            Owner()->FreeSailsRepair();
            content = "id_advert_success_repair";
        } else if (entry == "skipped") {
            content = "id_advert_skipped";
        }
        BaseDialogs::ShowSimple("Store", "id_advertisement", content, {"id_continue"});
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsAnyOf(name, {"button0", "back"})) {
            RequestExit("exit");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }

    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }
};

class GameManager::state_RateApp final : public HandleButtonsState<GameManager> {
    STATE(state_RateApp) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        HandleButtonsState::Enter();
        GameManager& owner = *Owner();
        const int rateTime = Preferences::GetInt("rate_time", 0);
        const int rated = Preferences::GetInt("rated", 0);
        const int rateDelay = Preferences::GetInt("rate_delay", m_defaultRateDelay);
        // The test flag bypasses both the waiting period and an earlier yes, and is used up by
        // this one showing.
        if (owner.TestRate()) {
            owner.SetTestRate(false);
        } else if (rateTime == 0) {
            // A new device waits a whole period before the first question.
            Preferences::SetInt("rate_time", Now());
            RequestExit("exit");
            // The time passed must exceed the delay: with a rate_time of 1000000 and a delay of
            // 43200, 1043200 still waits and 1043201 asks. Widening before the subtraction keeps
            // it from overflowing an int.
            return;
        } else if (rated > 0 || static_cast<long long>(rateDelay) >= static_cast<long long>(Now()) - rateTime) {
            RequestExit("exit");
            return;
        }
        // Opening the dialog stores nothing; if the state is left without an answer, the next
        // entry may ask again.
        BaseDialogs::ShowSimple(Require(owner.m_rateAppDialog.Get()));
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (IsButton(name, "button0")) {
            // A value above 0 stops later questions whatever the times, so the delay need not be
            // touched.
            Preferences::SetInt("rated", 1);
            Kestrune::Authentication::RateApp();
        } else if (IsButton(name, "button1")) {
            Later(m_reminderRateDelay);
        } else if (IsAnyOf(name, {"button2", "back"})) {
            // Going back counts as a no and waits two days; only the second button asks for the
            // shorter half day.
            Later(m_defaultRateDelay);
        } else {
            return HandleButtonsState::HandleButton(name, button);
        }
        RequestExit("exit");
        return true;
    }

    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }

    // Preferences hold the time as an int, hence the narrowing.
    static int Now() { return static_cast<int>(GameAnalytics::UnixTimestamp()); }
    // Delay and start time are written together, so the new period counts from this answer.
    static void Later(int delay) {
        Preferences::SetInt("rate_delay", delay);
        Preferences::SetInt("rate_time", Now());
    }

    // Also applies while no "rate_delay" has been stored.
    int m_defaultRateDelay = 172800;  ///< Seconds: two days.
    int m_reminderRateDelay = 43200;  ///< Seconds: half a day.
};
