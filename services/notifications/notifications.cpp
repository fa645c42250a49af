/*
 * Keeps a list of notifications in a stored value; the accessor's one object has no state of its
 * own, so each call works on that shared schedule.
 */
#include "services/notifications/notifications.h"

#include "engine/device/stored_value.h"
#include "engine/reflection/reflect.h"
#include "services/service.h"

namespace Services {

REFLECT(Notification) {
    FIELD(id);
    FIELD(title);
    FIELD(text);
    FIELD(ticker);
    FIELD(smallIcon);
    FIELD(alertOnce);
    FIELD(cancelWhenTapped);
    FIELD(due);
    FIELD(repeatSeconds);
}

namespace {

Engine::StoredValue<std::vector<Notification>> schedule("notifications.json");

class LocalNotifications final : public INotifications {
public:
    void Schedule(Notification notification) override {
        // Dropped silently when the service is set not to work; the state of the network plays no
        // part.
        if (Works(Service::Notifications)) schedule.Edit().push_back(std::move(notification));
    }
    void CancelAll() override {
        if (!schedule.Get().empty()) schedule.Edit().clear();
    }
    const std::vector<Notification>& Scheduled() const override { return schedule.Get(); }
};

}  // namespace

INotifications& Notifications() {
    static LocalNotifications notifications;
    return notifications;
}

}  // namespace Services
