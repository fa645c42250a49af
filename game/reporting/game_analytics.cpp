/*
 * Receives events as one of the AnalyticManager's loggers and passes them on to the back ends that
 * their flags select. Start puts the component on the list of loggers, and Initialise starts the
 * services and opens the first session; until then events are dropped. A session ends when the
 * game loses focus or quits and is saved on the device, and the next StartSession reports it.
 * Quests and purchases become events here too, and so come back through LogEvent.
 */
#include "game/reporting/game_analytics.h"

#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/items/base_item.h"
#include "game/progress/game_manager.h"

REFLECT(GameAnalytics, Component) {
    FIELD(m_endOfTutorial);
    FIELD(m_environmentKey);
    FIELD(m_collectUrl);
    FIELD(m_engageUrl);
    FIELD(m_developerKey);
    FIELD(m_analyticsDisabled);
}

REFLECT(GameAnalytics::SessionPacket) {
    FIELD(active);
    FIELD(sessionCount);
    FIELD(startTime);
    FIELD(endTime);
    FIELD(totalShootingReward);
}

namespace {

WorldLocal<Ref<GameAnalytics>> s_instance;

constexpr int EngineBit = static_cast<int>(GameAnalytics::Provider::EngineAnalytics);
constexpr int ServiceBit = static_cast<int>(GameAnalytics::Provider::EventService);

// Load and Save share this one key, built on first use, so that they cannot drift apart.
const std::string& SessionKey() {
    static const std::string key(GameAnalytics::c_sessionPreference);
    return key;
}

}  // namespace

GameAnalytics* GameAnalytics::Instance() { return s_instance->Get(); }

// The whole-number division drops the fraction of a second.
std::int64_t GameAnalytics::UnixTimestamp() {
    return (Time::LocalNow() - DateTime::UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond;
}

// The previous session is reported here, at the start of the next one, because its end is known
// only from the stored record. The record is also returned, so that its count carries on: a stored
// 4 becomes 5 when the new session ends.
GameAnalytics::SessionPacket GameAnalytics::SessionPacket::Load() {
    const std::string text = Preferences::GetString(SessionKey());
    if (text.empty()) {
        AnalyticManager::logEvent("first_launch", EventTable{});
        return {};
    }
    std::optional<SessionPacket> stored = Json::Read<SessionPacket>(text);
    if (!stored) {
        Log::Warning("The stored play session \"{0}\" cannot be read, and a new one begins", text);
        return {};
    }
    stored->Report();
    return *stored;
}

// The times are in seconds, so a session from 1000 to 1600 has a duration of 600.
void GameAnalytics::SessionPacket::Report() const {
    AnalyticManager::logEvent("session_account", EventTable{{"start_time", startTime},
                                                            {"end_time", endTime},
                                                            {"duration", endTime - startTime},
                                                            {"shootingReward", totalShootingReward},
                                                            {"session_counter", sessionCount}});
}

void GameAnalytics::SessionPacket::Save() const { Preferences::SetString(SessionKey(), Json::Write(*this)); }

void GameAnalytics::Awake() {
    *s_instance = this;
    Input::OnFocusChanged().Add(this, &GameAnalytics::HandleFocus);
    Application::OnQuit().Add(this, [this] { EndSession(); });
}

void GameAnalytics::Start() {
    m_initialised = false;
    AnalyticManager::Loggers().push_back(this);
    QuestManager& quests = QuestManager::Instance();
    quests.OnQuestActivated.Add(this, &GameAnalytics::HandleQuestActivated);
    quests.OnQuestCompleted.Add(this, &GameAnalytics::HandleQuestCompleted);
}

void GameAnalytics::OnDestroy() {
    // The list would otherwise keep a logger that is gone, and the next event would be told to it.
    AnalyticManager::RemoveLogger(this);
    // Another component may have woken since and taken the place, and its entry must stay.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

// Switching off only sets the flag that the logging methods test; the services are not stopped.
// Switching on again later therefore finds them initialised and does not start them twice.
void GameAnalytics::SetDisabled(bool disabled) {
    m_analyticsDisabled = disabled;
    if (!disabled && !m_initialised) Initialise();
}

void GameAnalytics::Initialise() {
    if (m_initialised) return;
    Services::IAnalytics& analytics = Services::Analytics();
    analytics.StartEventService({.clientVersion = std::string(Application::Version()),
                                 .environmentKey = m_environmentKey,
                                 .collectUrl = m_collectUrl,
                                 .engageUrl = m_engageUrl});
    // Must be set before StartSession, whose Load logs "first_launch" or "session_account":
    // LogEvent drops whatever comes while this is false.
    m_initialised = true;
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    analytics.StartAttribution({.developerKey = m_developerKey,
                                .appId = std::string(Application::Identifier),
                                .customerUserId = analytics.UserId(),
                                .debug = debugBuild});
    StartSession();
}

// Goes to both back ends, without parameters and without the player's state.
void GameAnalytics::LogEvent(std::string_view eventName) {
    if (m_analyticsDisabled || !m_initialised) return;
    Services::Analytics().RecordEngineEvent(eventName, {});
    Services::Analytics().RecordEvent(eventName, {});
}

void GameAnalytics::LogEvent(int flags, std::string_view eventName, EventTable& eventData) {
    if (m_analyticsDisabled || !m_initialised) return;
    // Comes before the event service because AddPlayerState writes into the same table: in this
    // order the engine's event goes out without the summary. Flags of 1 reach only this back end,
    // 2 only the event service, and 255 both.
    if (flags & EngineBit) Services::Analytics().RecordEngineEvent(eventName, eventData);
    if (flags & ServiceBit) {
        AddPlayerState(eventData);
        Services::Analytics().RecordEvent(eventName, eventData);
    }
}

// An event's own value under one of these keys is replaced, since SetEventValue overwrites.
// Without a game manager the table stays as it was.
void GameAnalytics::AddPlayerState(EventTable& table) const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const GameStats& stats = manager->Stats();
    SetEventValue(table, "userGems", stats.totalPrimaryEarned);
    SetEventValue(table, "userGold", stats.totalSecondaryEarned);
    // Counts as the tutorial until the quest is complete, and also when no quest is set.
    SetEventValue(table, "isTutorial", !m_endOfTutorial || m_endOfTutorial->State() != QuestState::Complete);
    SetEventValue(table, "victories", stats.numWon);
    SetEventValue(table, "defeats", stats.numLost);
    SetEventValue(table, "totalDestruction", stats.numDestroyed);
    SetEventValue(table, "shipsSunk", stats.numShipDestroyed);
    // A whole percentage, rounded down: 2 hits of 3 shots give 200 / 3 = 66. Multiplying first
    // keeps the fraction from becoming 0, and with no shots the division is skipped.
    SetEventValue(table, "shotAccuracy", stats.numShotsFired > 0 ? stats.numShotsHit * 100 / stats.numShotsFired : 0);
    SetEventValue(table, "buildingsFlattened", stats.numBuildingsDestroyed);
}

// Spending is told twice: as an event for the engine's analytics alone, and as a transaction.
// Stage 0 is the purchase of the item itself, and other stages are upgrades.
void GameAnalytics::logPurchaseItem(BaseItem* item, PremiumType method, int stage) {
    if (m_analyticsDisabled || !m_initialised || !item) return;
    const CurrencyPair cost = item->GetCurrencyCost(stage);
    AnalyticManager::logEvent(EngineBit, "currency_spent",
                              EventTable{{"purchase", item->Name()},
                                         {"gems_spent", cost.primary},
                                         {"gold_spent", cost.secondary},
                                         {"context", stage == 0 ? "purchase" : "upgrade"}});

    Services::Transaction transaction{.name = "Item", .type = "PURCHASE"};
    const BaseGroup* group = item->GetBaseGroup();
    transaction.itemsReceived.push_back({.name = item->Name(), .type = group ? group->id() : "", .amount = 1});
    // The method decides which currencies are listed, and Both lists the two of them. The event
    // above carries both costs whatever the method.
    if (method == PremiumType::Primary || method == PremiumType::Both)
        transaction.currenciesSpent.push_back({.name = "Gems", .type = "PRIMARY", .amount = cost.primary});
    if (method == PremiumType::Secondary || method == PremiumType::Both)
        transaction.currenciesSpent.push_back({.name = "Coins", .type = "GRIND", .amount = cost.secondary});
    RecordTransaction(transaction);
}

// The summary is written into the caller's own transaction, which is therefore changed.
void GameAnalytics::RecordTransaction(Services::Transaction& transaction) {
    if (GameManager::Instance()) AddPlayerState(transaction.parameters);
    Services::Analytics().RecordTransaction(transaction);
}

// Load may return the previous record, so the start time is overwritten while the count is kept.
// The old end time stays until EndSession replaces it.
void GameAnalytics::StartSession() {
    m_session = SessionPacket::Load();
    m_session->startTime = static_cast<int>(UnixTimestamp());
    m_session->active = true;
}

// Does nothing before the first StartSession. Clearing `active` at the end makes a second call
// harmless: losing focus and then quitting saves and counts the session once.
void GameAnalytics::EndSession() {
    if (!m_session) return;
    if (m_session->active) {
        m_session->sessionCount += 1;
        m_session->endTime = static_cast<int>(UnixTimestamp());
        m_session->totalShootingReward = TotalShootingReward;
        m_session->Save();
    }
    m_session->active = false;
}

// The flag lets through only real changes, so a repeated notice of the same focus neither ends nor
// starts a session twice. Leaving the game and coming back makes two sessions.
void GameAnalytics::HandleFocus(bool focused) {
    if (!focused && !currentlyPaused) {
        currentlyPaused = true;
        EndSession();
    } else if (focused && currentlyPaused) {
        currentlyPaused = false;
        StartSession();
    }
}

// Goes through the manager rather than straight to LogEvent, so that the other loggers hear of it
// too.
void GameAnalytics::HandleQuestActivated(Quest& quest) {
    AnalyticManager::logEvent("quest_event", EventTable{{"quest_id", quest.Name()}, {"state", "Active"}});
}

void GameAnalytics::HandleQuestCompleted(Quest& quest) {
    AnalyticManager::logEvent("quest_event", EventTable{{"quest_id", quest.Name()}, {"state", "Complete"}});
}
