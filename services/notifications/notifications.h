#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/reflection/object.h"

namespace Services {

/// A message for the player while the game is closed.
struct Notification {
    /// Several may share one; each is scheduled all the same.
    int id = 0;
    std::string title;
    std::string text;
    std::string ticker;
    std::string smallIcon;
    bool alertOnce = false;
    bool cancelWhenTapped = false;
    /// In UTC.
    Engine::DateTime due;
    std::optional<double> repeatSeconds;

    REFLECTED_RECORD(Notification);
};

class INotifications {
public:
    virtual ~INotifications() = default;

    virtual void Schedule(Notification notification) = 0;
    virtual void CancelAll() = 0;
    virtual const std::vector<Notification>& Scheduled() const = 0;
};

/// Here the schedule is kept as "notifications.json" in the data folder, and nothing pops up.
INotifications& Notifications();

}  // namespace Services
