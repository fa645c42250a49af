#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/value.h"

namespace Services {

/// The keys and values of an event, in order. A value is a text, a number or a truth value.
using EventParameters = std::vector<std::pair<std::string, Engine::Value>>;

/// Something bought with the game's own currencies.
struct Transaction {
    struct Product {
        std::string name;
        std::string type;
        int amount = 0;
    };

    std::string name;
    std::string type;
    std::vector<Product> itemsReceived;
    std::vector<Product> currenciesSpent;
    EventParameters parameters;
};

struct EventServiceSettings {
    std::string clientVersion;
    std::string environmentKey;
    std::string collectUrl;
    std::string engageUrl;
};

struct AttributionSettings {
    std::string developerKey;
    std::string appId;
    std::string customerUserId;
    bool debug = false;
};

/// The three back ends that hear how the game is played: the engine's own, the event service and install attribution.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void RecordEngineEvent(std::string_view name, const EventParameters& parameters) = 0;

    /// The event service drops what it is given before this.
    virtual void StartEventService(const EventServiceSettings& settings) = 0;
    virtual std::string UserId() = 0;
    virtual void RecordEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void RecordTransaction(const Transaction& transaction) = 0;

    virtual void StartAttribution(const AttributionSettings& settings) = 0;
};

/// Here they all write to "analytics.jsonl" in the data folder. Keys are never written.
IAnalytics& Analytics();

}  // namespace Services
