/*
 * Shows a placard in place of an advert and reports whether the player skipped it or sat it out.
 * Initialise has to come first: until then, and while the network is unreachable, IsReady is false
 * and Show ends in Failed without a placard.
 */
#include "services/adverts/adverts.h"

#include "engine/base/world_local.h"
#include "engine/device/device.h"
#include "services/service.h"
#include "services/system_sheet.h"

namespace Services {
namespace {

class PlacardAdverts final : public IAdverts {
public:
    bool IsSupported() const override { return true; }
    void Initialise(std::string_view, bool) override { m_initialised = true; }
    bool IsInitialised() const override { return m_initialised; }
    bool IsReady() const override { return m_initialised && Engine::Device::Current().networkReachable; }

    void Show(std::function<void(AdvertResult)> done) override {
        // Binds a result to the caller's callback, because the sheet's own callbacks carry none.
        const auto endWith = [done](AdvertResult result) { return [done, result] { done(result); }; };
        const SystemSheet placard{.title = "Advertisement",
                                  .lines = {"This space is for hire.", "Watch to the end to earn your reward."},
                                  .choices = {{"advert_skip", "Skip", endWith(AdvertResult::Skipped)}},
                                  .duration = AdvertSeconds,
                                  .expired = endWith(AdvertResult::Finished)};
        // Readiness is captured when Show is called, so a connection lost before the answer runs
        // does not change this choice. The cast makes both branches void.
        Answer(
            Service::Adverts, [=, ready = IsReady()] { ready ? void(ShowSheet(placard)) : done(AdvertResult::Failed); },
            endWith(AdvertResult::Failed));
    }

private:
    bool m_initialised = false;
};

Engine::WorldLocal<PlacardAdverts> adverts;

}  // namespace

IAdverts& Adverts() { return *adverts; }

}  // namespace Services
