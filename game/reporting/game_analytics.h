#pragma once

#include <cstdint>
#include <optional>

#include "engine/core.h"
#include "game/items/item_types.h"
#include "game/reporting/analytic_manager.h"

class BaseItem;
class Quest;

/// The game's one analytics logger. It sends events to the engine's analytics and to the event service, adds a
/// summary of the player's progress to the event service's events, keeps a record of play sessions on the device, and
/// reports quests and spending. Nothing is sent before `Initialise`, nor while the player has opted out.
class GameAnalytics final : public Component, public IEventLogger {
public:
    /// The back ends, one bit each.
    enum class Provider { EngineAnalytics = 1, EventService = 2, All = 255 };

    /// The record of the last play session, kept in the device preference "session".
    struct SessionPacket {
        bool active = false;  ///< The stored copy always says true.
        int sessionCount = 0;
        int startTime = 0;
        int endTime = 0;
        int totalShootingReward = 0;

        /// A stored record is reported as "session_account"; with none, "first_launch" is. A record that cannot be
        /// read is logged and replaced by a new one, and neither is reported.
        static SessionPacket Load();
        void Report() const;
        void Save() const;

        REFLECTED_RECORD(SessionPacket);
    };

    static constexpr std::string_view c_sessionPreference = "session";

    /// The logger that woke last, or none.
    static GameAnalytics* Instance();

    /// Whole seconds since 1970 by the device's local clock, not UTC.
    static std::int64_t UnixTimestamp();

    bool Disabled() const { return m_analyticsDisabled; }
    /// Switching analytics on starts the services if that has not been done.
    void SetDisabled(bool disabled);
    bool Initialised() const { return m_initialised; }
    void Initialise();

    int TotalShootingReward = 0;
    const std::optional<SessionPacket>& Session() const { return m_session; }

    void LogEvent(std::string_view eventName) override;
    void LogEvent(int flags, std::string_view eventName, EventTable& eventData) override;
    /// Reports what was spent in gems and gold on an item or one of its stages.
    void logPurchaseItem(BaseItem* item, PremiumType method, int stage);
    void RecordTransaction(Services::Transaction& transaction);

    void StartSession();
    void EndSession();

private:
    REFLECTED(GameAnalytics);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void HandleFocus(bool focused);
    void HandleQuestActivated(Quest& quest);
    void HandleQuestCompleted(Quest& quest);
    /// Adds the summary of the player's progress, when there is a game manager.
    void AddPlayerState(EventTable& table) const;

    Ref<Quest> m_endOfTutorial;
    // The services' settings, chosen once for the game.
    std::string m_environmentKey;
    std::string m_collectUrl;
    std::string m_engageUrl;
    std::string m_developerKey;
    bool m_analyticsDisabled = false;
    std::optional<SessionPacket> m_session;
    bool m_initialised = false;
    bool currentlyPaused = false;
};
