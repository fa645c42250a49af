/*
 * Turns analytics calls into journal entries that name a back end, an event and its parameters.
 * The Describe overloads build the parameter tree, and Write wraps it and appends it to the
 * journal. Engine and attribution events go straight to Write, while events and transactions of
 * the event service are dropped until StartEventService has run.
 */
#include "services/analytics/analytics.h"

#include "engine/base/random.h"
#include "engine/base/world_local.h"
#include "engine/device/preferences.h"
#include "engine/reflection/codecs.h"
#include "services/journal.h"
#include "services/service.h"

namespace Services {

using namespace Engine;

namespace {

Node Describe(const EventParameters& parameters) {
    Node map = Node::Map();
    for (const auto& [key, value] : parameters) {
        // A value that the codec writes as null is stored as its text instead, so the key does not
        // end up with a null.
        Node written = CodecOf<Value>().Write(&value);
        map.Set(key, written.IsNull() ? Node::Text(value.ToString()) : std::move(written));
    }
    return map;
}

// Each product becomes a map in a list, in the given order: gold, currency, 5 gives name gold,
// type currency and amount 5.
Node Describe(const std::vector<Transaction::Product>& products) {
    Node list = Node::List();
    for (const auto& [name, type, amount] : products) {
        list.items.push_back(Describe(EventParameters{{"name", name}, {"type", type}, {"amount", amount}}));
    }
    return list;
}

void Write(std::string backEnd, std::string_view event, Node parameters) {
    // While the service does not work the event is lost, as nothing here queues it for later.
    if (!Works(Service::Analytics)) return;
    Node entry = Node::Map();
    entry.Set("to", Node::Text(std::move(backEnd)));
    entry.Set("event", Node::Text(std::string(event)));
    entry.Set("parameters", std::move(parameters));
    AppendToJournal("analytics", std::move(entry));
}

class LocalAnalytics final : public IAnalytics {
public:
    void RecordEngineEvent(std::string_view name, const EventParameters& parameters) override {
        Write("engine", name, Describe(parameters));
    }

    void StartEventService(const EventServiceSettings& settings) override {
        // Must be set before the next line, or RecordEvent would drop the "started" event.
        m_started = true;
        RecordEvent("started", {{"clientVersion", settings.clientVersion}, {"userId", UserId()}});
    }

    // The first call stores a new id in the preferences and later calls read it back, so the id
    // outlives this object for as long as the preference is kept.
    std::string UserId() override {
        const std::string key = "analytics_user";
        if (!Preferences::Has(key)) Preferences::SetString(key, NewGuid());
        return Preferences::GetString(key);
    }

    void RecordEvent(std::string_view name, const EventParameters& parameters) override {
        if (m_started) Write("events", name, Describe(parameters));
    }

    // The transaction's own parameters and the four fixed entries share one map, so they sit side
    // by side in the journal.
    void RecordTransaction(const Transaction& transaction) override {
        Node parameters = Describe(transaction.parameters);
        parameters.Set("transactionName", Node::Text(transaction.name));
        parameters.Set("transactionType", Node::Text(transaction.type));
        parameters.Set("received", Describe(transaction.itemsReceived));
        parameters.Set("spent", Describe(transaction.currenciesSpent));
        if (m_started) Write("events", "transaction", std::move(parameters));
    }

    void StartAttribution(const AttributionSettings& settings) override {
        Write("attribution", "started",
              Describe(EventParameters{{"appId", settings.appId}, {"userId", settings.customerUserId}}));
    }

private:
    bool m_started = false;
};

WorldLocal<LocalAnalytics> analytics;

}  // namespace

IAnalytics& Analytics() { return *analytics; }

}  // namespace Services
