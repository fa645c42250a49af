#pragma once

#include <string>
#include <vector>

#include "framework/core/game_object_groups.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"
#include "framework/ui/localisation/label.h"
#include "game/items/item.h"
#include "game/items/thumbnail_image.h"
#include "game/views/ui_options_data_store.h"
#include "services/web/web_view.h"

class BaseItem;
class VesterlineData;

/// The front end's settings menu: music, sound and notification switches, the language picker, credits, statistics,
/// the analytics choice and the terms page, and the ways to the games service, the social login and
/// the free-reward panel. The options are edited in place; only "save" keeps them.
class SettingsAndSocial final : public StateBehaviour {
public:
    class state_Container;
    class state_Show;
    class state_Hide;
    /// Opens the game's page in the store, and leaves.
    class state_Rate;
    /// The menu itself. Leaving it by any way but "save" puts back the options as they were on entering.
    class state_AwaitChoice;
    class state_Credits;
    class state_StatsFlow;
    class state_languageSelect;
    class state_SetAnalytics;
    class state_RewardFreeRepair;
    /// The free-reward panel: the account login until it is done, then a free item.
    class state_FreeStuffFlow;
    /// Grants the free item on offer.
    class state_AwardFreeItem;

    /// Made on first use; setting another destroys the one held.
    Services::WebView& WebView();
    void SetWebView(Services::WebView* view);
    bool HasWebView() const { return static_cast<bool>(m_webView); }

    BaseItem* FreeItem() const { return m_freeItem.Get(); }
    UIOptionsDataStore* Options() const { return m_options.Get(); }

private:
    REFLECTED(SettingsAndSocial);
    void Enter() override;

    Ref<FadeController> m_panel;
    Ref<FadeController> m_credits;
    Ref<FadeController> m_freeStuff;
    Ref<GameObjectGroups> m_freeStuffGroups;
    Ref<Kestrune::Label> m_freeDescription;
    Ref<FadeController> m_stats;
    Ref<FadeController> m_languagePanel;
    Ref<UIOptionsDataStore> m_options;
    Ref<VesterlineData> m_vesterlineData;
    std::vector<Ref<Kestrune::ItemGroup>> m_rewardItemGroups;
    Ref<ThumbnailImage> m_freeItemThumbnail;
    std::string m_termsUrl;         ///< The publisher's terms and conditions.
    Ref<GameObject> m_termsButton;  ///< Shown only when there is a page to open.
    Ref<GameObject> m_rateButton;   ///< Shown only when the game has a page in the store.
    Ref<Services::WebView> m_webView;
    Ref<BaseItem> m_freeItem;
};

/// Whether a page that the web view begins to load is the redirect that ends a login or registration: the same
/// scheme, host and port, and the redirect's path up to a segment boundary. A longer path, a query or the address's
/// escaped form still count; an empty redirect matches nothing.
bool IsRedirect(const std::string& url, const std::string& redirect);
