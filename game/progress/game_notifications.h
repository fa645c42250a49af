#pragma once

#include "engine/core.h"

class GameManager;

/// The game's local notifications: the sails are repaired, and come back after a day and after a week. Each has its
/// own id, so that a scheduler keyed by id keeps all three.
class GameNotifications final {
public:
    static constexpr std::string_view sails_repaired = "id_sails_repaired";
    static constexpr std::string_view come_back_day = "id_come_back_day";
    static constexpr std::string_view come_back_week = "id_come_back_week";

    /// The title and the text, from the sheet "notifications".
    static std::string Alert(std::string_view id);
    static std::string Body(std::string_view id);

    /// The scheduler needs no registration.
    void RegisterNotifications() {}
    void CancelNotifications();
    void SendSailsRepaired(const GameManager& manager);
    void SendTimeReminder(std::string_view id, TimeSpan delay);
    void SendDayReminder() { SendTimeReminder(come_back_day, TimeSpan::FromDays(1)); }
    void SendWeekReminder() { SendTimeReminder(come_back_week, TimeSpan::FromDays(7)); }
    /// For developers.
    void SendTestReminder() { SendTimeReminder(come_back_day, TimeSpan::FromSeconds(10)); }
};
