#pragma once

#include <functional>
#include <string_view>

#include "engine/base/enum.h"

namespace Services {

enum class AdvertResult { Failed, Skipped, Finished };
REFLECT_ENUM(AdvertResult, Failed, Skipped, Finished);

/// Rewarded adverts.
class IAdverts {
public:
    virtual ~IAdverts() = default;

    virtual bool IsSupported() const = 0;
    virtual void Initialise(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialised() const = 0;
    virtual bool IsReady() const = 0;
    /// The result comes on a later frame.
    virtual void Show(std::function<void(AdvertResult)> done) = 0;
};

/// Here an advert is a plain placard of this many real seconds, which can be skipped.
inline constexpr float AdvertSeconds = 4;
IAdverts& Adverts();

}  // namespace Services
