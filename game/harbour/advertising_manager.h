#pragma once

#include "framework/core/mono_singleton.h"
#include "game/items/base_item.h"
#include "services/adverts/adverts.h"

/// The game's one way to rewarded adverts: it starts the service, says whether an advert can be shown, shows one,
/// reports each result and passes it on. It grants nothing; what a finished advert earns is up to its listener.
class AdvertisingManager final : public MonoSingleton<AdvertisingManager> {
public:
    using AdvertResult = Services::AdvertResult;

    /// After every advert, and at once when one cannot be shown.
    Event<AdvertResult> OnAdvertResult;

    bool Ready() const;
    bool AdvertAllowed() const { return Ready(); }
    bool isInitialised() const;

    const std::string& GameId() const { return m_googleId; }
    /// What the next advert is for; it stays until set again.
    const std::string& Context() const { return m_context; }
    void SetContext(std::string context) { m_context = std::move(context); }
    /// The item that the next advert is watched for, forgotten after its result.
    BaseItem* Item() const { return m_item; }
    void SetItem(BaseItem* item) { m_item = item; }

    /// Answers `Failed` at once, unreported, when no advert is ready.
    void ShowRewardAdvert();
    void HandleShowResult(AdvertResult result);

private:
    REFLECTED(AdvertisingManager);
    /// Starts the service as soon as it wakes, so that an advert asked for in the frame that made it can be had.
    void AwakeSingleton() override;
    void Report(AdvertResult result);

    std::string m_googleId;
    std::string m_context = "unknown";
    Ref<BaseItem> m_item;
};
