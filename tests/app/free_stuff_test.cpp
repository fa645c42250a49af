/*
 * Takes the free-reward panel through a registration and two logins and checks that the reward is
 * paid once. The fixture loads the data store and the account, then builds a small state graph and
 * the menu it drives. Press feeds a button name to the state machine, Continue clicks through the
 * web view that this opens, and Shown and Gems read the result. The order matters within the test:
 * the registration comes first, and the gem count is taken between it and the first login.
 */
#include "app/frontend/settings_and_social.h"
#include "engine/base/text.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/vesterline_data.h"
#include "game/views/ui_global_data_store.h"
#include "tests/support/ui_test.h"

namespace {

/// The free-reward panel over an account service whose login pays two units of gems.
class FreeStuff : public UiTest {
protected:
    FreeStuff() {
        MountGameContent();
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
        manager = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
        // Login and registration have separate redirect addresses, and each page's own address
        // repeats its redirect in the query.
        account = &Load<VesterlineData>("Quests/account", R"(
            asset: VesterlineData
            m_loginUrlProduction: https://login.test/in?context=phone&redirectUrl=https://login.test/done
            m_loginRedirectUrlProduction: https://login.test/done
            m_registrationUrlProduction: https://login.test/join?context=phone&redirectUrl=https://login.test/joined
            m_registrationRedirectUrlProduction: https://login.test/joined
            Rewards: [CurrencyReward: {m_units: 2, m_type: Primary}]
        )");
        Spawn("components: [QuestManager: {m_questPaths: [Quests]}]");
        AddContent("Graphs/Free", R"(
            asset: StateDef
            states:
              menu:
                class: SettingsAndSocial
                states: {free: SettingsAndSocial+state_FreeStuffFlow}
                links:
                  - in -> free
                  - free.exit, .watch_advert -> none
            links: [in -> menu]
        )");
        Spawn(R"(
            components: [Canvas, StateMachine: {m_rootState: Graphs/Free}]
            children:
              - name: menu
                components:
                  - SettingsAndSocial: {m_freeStuff: ./free, m_freeStuffGroups: ./free/groups,
                                        m_freeDescription: ./free/hint, m_vesterlineData: Quests/account}
                children:
                  - name: free
                    components: [CanvasGroup, FadeController: {m_canvasGroup: .}]
                    children:
                      - {name: hint, components: [Text, Label: {m_localize: false}]}
                      - name: groups
                        components:
                          - GameObjectGroups: {m_groups: [{Name: login, Objects: [./login]}, {Name: item, Objects: [./item]},
                                                          {Name: default, Objects: [./default]}]}
                        children: [{name: login}, {name: item}, {name: default}]
                      - {name: clicker, components: [ButtonHandler]}
        )");
        Step(2);
    }
    // The name is passed in and not taken from the object, so the one handler on "clicker" can
    // stand for every button of the panel. The two steps let the states act on it.
    void Press(const std::string& name) {
        Require(FindObjectNamed("clicker")).GetComponent<ButtonHandler>()->StateBehaviourButton(name);
        Step(2);
    }
    // Finishes the page that is open. The button is looked up anew on each call because each flow
    // has its own web view, and it is clicked by screen position, unlike the buttons sent through
    // Press.
    void Continue() {
        Step(2);
        Click(Require(FindObjectNamed("web_continue")).GetComponent<RectTransform>()->ScreenRect().Center());
        Step(3);
    }
    // Gives the name of the group on show, one of "login", "item" and "default", or an empty
    // string when no group is current.
    std::string Shown() const {
        GameObjectGroups& groups = Require(Require(FindObjectNamed("menu")).GetTransform().Find("free/groups"))
                                       .GetGameObject()
                                       .GetComponent<GameObjectGroups>()[0];
        return groups.CurrentGroupName().value_or("");
    }
    int Gems() const { return store->CurrencyData()->PrimaryCurrency(); }

    UIGlobalDataStore* store = nullptr;
    GameManager* manager = nullptr;
    VesterlineData* account = nullptr;
};

TEST_F(FreeStuff, ALoginPaysOnceAndALoginStraightAfterARegistrationIsHeard) {
    EXPECT_EQ(Shown(), "login");
    EXPECT_THAT(Require(FindObjectNamed("hint")).GetComponent<Text>()->GetText(),
                testing::HasSubstr(Format(" <color=#BB28FBFF>{0}</color> ", account->LoginReward())));
    Press("register");
    Continue();
    EXPECT_EQ(account->State(), QuestState::Inactive);
    // Counted after the registration, so that the difference further down holds the login's
    // payment alone.
    const int before = Gems();
    // The registration destroyed its web view; the login that follows has a new one, and is still heard.
    Press("button_login");
    Continue();
    EXPECT_EQ(account->State(), QuestState::Complete);
    const int paid = Gems() - before;
    // How many gems two units come to is left open here; the check after the second login only
    // needs the same sum again.
    EXPECT_GT(paid, 0);
    EXPECT_EQ(Shown(), "default");
    // The page opens for "login" as it did for "button_login". The quest is already complete, so
    // finishing the page a second time must leave the gems as they are.
    Press("login");
    Continue();
    EXPECT_EQ(Gems() - before, paid);
}

}  // namespace
