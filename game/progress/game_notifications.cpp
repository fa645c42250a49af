/*
 * Builds the game's local notifications and hands them to the notification service. The senders
 * all go through SendTimeReminder, which derives the number and the texts from one string id.
 */
#include "game/progress/game_notifications.h"

#include "framework/ui/localisation/localization.h"
#include "game/progress/game_manager.h"
#include "services/notifications/notifications.h"

namespace {

// Any id other than the first two gets 3, so a new notification needs its own branch.
int IdOf(std::string_view id) {
    if (id == GameNotifications::sails_repaired) return 1;
    if (id == GameNotifications::come_back_day) return 2;
    return 3;
}

}  // namespace

std::string GameNotifications::Alert(std::string_view id) {
    return Kestrune::Localization::Get(std::string(id) + "_alert", "notifications");
}

std::string GameNotifications::Body(std::string_view id) {
    return Kestrune::Localization::Get(std::string(id) + "_body", "notifications");
}

void GameNotifications::CancelNotifications() { Services::Notifications().CancelAll(); }

void GameNotifications::SendSailsRepaired(const GameManager& manager) {
    SendTimeReminder(sails_repaired, manager.SailsRepairDate() - Time::UtcNow());
}

// The delay sets only the first showing; after that it repeats every 24 hours until cancelled.
void GameNotifications::SendTimeReminder(std::string_view id, TimeSpan delay) {
    Services::Notifications().Schedule({
        .id = IdOf(id),
        .title = Alert(id),
        .text = Body(id),
        .ticker = "Skerrow!",
        .smallIcon = "notif_ship",
        .alertOnce = true,
        .cancelWhenTapped = true,
        .due = Time::UtcNow() + delay,
        .repeatSeconds = 24 * 3600.0,
    });
}
