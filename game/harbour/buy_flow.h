#pragma once

#include "engine/base/date_time.h"
#include "framework/core/states/state_behaviour.h"

class ButtonHandler;
class SimpleDialogObject;

/// The shop: the panel of ways to buy, a rewarded advert for gold at most once a minute, its result, and a network
/// test. While it is open it owns the screen: its titles are on the navigation bar and no click gets past it.
class BuyFlow final : public StateBehaviour {
public:
    class state_ChoosePurchaseType;
    class state_OfferAdvertismentDialog;
    class state_AdvertResultDialog;
    class state_TestInternet;

    void Enter() override;
    void Exit() override;
    /// Takes every click that the nested states leave.
    bool HandleButtonClick(std::string_view button, ButtonHandler& buttonObject);

    /// The record of the advert dialogs, made on first use.
    SimpleDialogObject& AdvertData();
    /// Gold for one finished advert.
    static int AdvertReward();
    void AdvertWatched();
    /// Not within a minute of the last reward, and only while the service allows one.
    bool AllowAdvert() const;

private:
    REFLECTED(BuyFlow);

    Ref<SimpleDialogObject> m_dialogData;
    bool m_purchaseMade = false;
    bool m_advertWatched = false;
    DateTime m_lastAdvertWatched;
};
