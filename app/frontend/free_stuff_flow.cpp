// The free-reward panel and the publisher-account login of the settings menu.

#include "app/frontend/settings_and_social.h"
#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/localisation/localization.h"
#include "game/items/base_item.h"
#include "game/items/item_manager.h"
#include "game/items/random_item_award.h"
#include "game/progress/vesterline_data.h"

using GameExtensionMethods::IsButton;

// Shows one of three groups: "login" while the account's quest is incomplete, "item" when a reward
// was found, "default" otherwise. Login and registration run in the menu's web view, whose page
// loads are watched for the redirect address that ends them. The item chosen here stays in the
// menu's m_freeItem for state_AwardFreeItem to hand out.
class SettingsAndSocial::state_FreeStuffFlow final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_FreeStuffFlow, HandleButtonsState<SettingsAndSocial>) { EXITS("watch_advert", "exit"); }
    void Enter() override {
        // Chooses the group before the panel is shown, so the panel does not open on the group of
        // an earlier visit.
        InitialiseFreeStuff();
        if (SettingsAndSocial* menu = Owner().Get()) {
            Subscribe(menu->WebView());
            if (menu->m_freeStuff) menu->m_freeStuff->Show();
        }
        HandleButtonsState::Enter();
    }
    void Execute() override {
        SettingsAndSocial* menu = Owner().Get();
        if (!menu || !menu->m_freeItem || m_thumbnailUpdated || !menu->m_freeItemThumbnail) return;
        // Tried again each frame until CreateThumbnail returns true; InitialiseFreeStuff clears
        // the flag when it chooses afresh.
        m_thumbnailUpdated = menu->m_freeItemThumbnail->CreateThumbnail(menu->m_freeItem.Get(), 0);
    }
    void Exit() override {
        // Without this, a view that outlives the state would go on calling its handler.
        Unsubscribe();
        if (Owner() && Owner()->m_freeStuff) Owner()->m_freeStuff->Hide();
        HandleButtonsState::Exit();
    }

    void InitialiseFreeStuff() {
        m_thumbnailUpdated = false;
        SettingsAndSocial* menu = Owner().Get();
        if (!menu) return;
        // Cleared before any early return below, so the login branch leaves no earlier item to be
        // awarded.
        menu->m_freeItem = nullptr;
        const VesterlineData* account = menu->m_vesterlineData.Get();
        // With no account data set, the login offer is skipped and an item is chosen directly.
        if (account && account->State() != QuestState::Complete) {
            if (menu->m_freeDescription)
                menu->m_freeDescription->SetText(Kestrune::Localization::ReplaceTags(
                    Kestrune::Localization::Get("id_login_hint;new_strings"),
                    [this](const std::string& tag) { return TagReplacement(tag); }));
            ShowGroup("login");
            return;
        }
        RandomItemAward::UpdateUnlockableItems();
        BaseItem* item = RandomItemAward::SelectItem(menu->m_rewardItemGroups);
        menu->m_freeItem = item;
        ShowGroup(item ? "item" : "default");
    }

    // Replaces only the "_gems_" tag, with the login reward in colour, or 0 without an account.
    // Any other tag comes back as its own name.
    std::string TagReplacement(const std::string& tag) const {
        if (tag != "_gems_") return tag;
        const VesterlineData* account = Owner() ? Owner()->m_vesterlineData.Get() : nullptr;
        return Format("<color=#BB28FBFF>{0}</color>", account ? account->LoginReward() : 0);
    }

    // Returns true for each button it knows, even when there is nothing to do, such as "login"
    // without an account. False leaves the name unhandled.
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        const VesterlineData* account = Owner() ? Owner()->m_vesterlineData.Get() : nullptr;
        if (IsButton(name, "login")) {
            if (account) OpenLogin(account->LoginUrl(), account->Context(), account->LoginRedirectUrl());
            return true;
        }
        if (IsButton(name, "register")) {
            if (account) OpenLogin(account->RegistrationUrl(), account->Context(), account->RegistrationRedirectUrl());
            return true;
        }
        if (IsButton(name, "watch_advert")) {
            RequestExit("watch_advert");
            return true;
        }
        if (IsButton(name, "exit") || IsButton(name, "back")) {
            RequestExit("exit");
            return true;
        }
        return false;
    }

    void OpenLogin(const std::string& page, const std::string& context, const std::string& redirect) {
        SettingsAndSocial* menu = Owner().Get();
        if (!menu) return;
        // A finished login or registration destroys the view, so the one in use now may be a new one.
        Services::WebView& view = menu->WebView();
        // Subscribed before Load, so the first page's load event is not missed.
        Subscribe(view);
        // The page address carries its own query already; the service reads the last one.
        const std::string address = page + Format("?context={0}@redirectUrl={1}", context, PercentEscape(redirect));
        view.Show([this] { WebViewFinished(); });
        view.Load(address);
    }

    void HandleWebPageLoad(Services::IWebView& view, const std::string& url) {
        SettingsAndSocial* menu = Owner().Get();
        // Ignores loads from any view but the menu's current one. HasWebView comes first, so
        // WebView is not called when the menu holds none.
        if (!menu || !menu->HasWebView() || &view != static_cast<Services::IWebView*>(&menu->WebView())) return;
        if (!ProcessUrl(url)) return;
        view.Stop();
        view.Hide();
        // The handler must come off while the view still exists; SetWebView(nullptr) then lets go
        // of it.
        Unsubscribe();
        menu->SetWebView(nullptr);
    }

    // Returns true when the address ends the visit and the view should close. The login redirect
    // also completes the quest and refreshes the panel, while the registration redirect only
    // closes the view, so the "login" group stays up for the player to log in.
    bool ProcessUrl(const std::string& url) {
        SettingsAndSocial* menu = Owner().Get();
        VesterlineData* account = menu ? menu->m_vesterlineData.Get() : nullptr;
        if (!account) return false;
        if (IsRedirect(url, account->LoginRedirectUrl())) {
            // Guards against completing the quest a second time if the redirect is reached again.
            if (account->State() != QuestState::Complete) QuestManager::Instance().CompleteQuest(*account);
            // Has to follow the completion, since the quest's state decides whether the panel can
            // move on from "login".
            InitialiseFreeStuff();
            return true;
        }
        return IsRedirect(url, account->RegistrationRedirectUrl());
    }

    void WebViewFinished() {}

    // Keeps at most one view subscribed. Enter and OpenLogin may both pass the same view, and the
    // early return stops the handler from being added twice; a different view first releases the
    // old one.
    void Subscribe(Services::WebView& view) {
        if (m_subscribed.Get() == &view) return;
        Unsubscribe();
        view.OnLoadBegin.Add(this, &state_FreeStuffFlow::HandleWebPageLoad);
        m_subscribed = &view;
    }
    void Unsubscribe() {
        if (m_subscribed) m_subscribed->OnLoadBegin.Remove(this, &state_FreeStuffFlow::HandleWebPageLoad);
        m_subscribed = nullptr;
    }

    void ShowGroup(std::string_view group) {
        if (Owner() && Owner()->m_freeStuffGroups) Owner()->m_freeStuffGroups->SetCurrentGroupName(group);
    }

    bool m_thumbnailUpdated = false;
    Ref<Services::WebView> m_subscribed;
};

// Gives the player the item that state_FreeStuffFlow left in m_freeItem, then leaves in the same
// Enter. With no item it adds nothing and still exits, so the graph cannot stall here.
class SettingsAndSocial::state_AwardFreeItem final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_AwardFreeItem, HandleButtonsState<SettingsAndSocial>) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        if (SettingsAndSocial* menu = Owner().Get(); menu && menu->m_freeItem)
            ItemManager::Instance().AddOwnedItem(menu->m_freeItem.Get(), true);
        RequestExit("exit");
    }
};
