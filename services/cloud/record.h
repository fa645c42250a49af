#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/date_time.h"

namespace Services {

/// One named text of a dataset.
struct Record {
    std::string Key;
    /// None once it has been removed; the record stays so that other devices learn of that.
    std::optional<std::string> Value;
    /// How many versions of it the cloud had taken when this copy last heard.
    std::int64_t SyncCount = 0;
    /// In UTC, by the clock of the device that made the change.
    std::optional<Engine::DateTime> LastModifiedDate;
    /// Changed here, and not yet in the cloud.
    bool IsModified = false;

    bool IsDeleted() const { return !Value; }
    /// Made afresh on this device because no intact copy of it was left here: any readable copy elsewhere is worth
    /// more, and wins when they meet.
    bool StartedAfresh() const { return SyncCount < 0; }
    bool operator==(const Record&) const = default;
};

/// A record that both this device and another have changed, differently. Pass one of its resolutions to
/// `Dataset::Resolve`.
struct SyncConflict {
    Record LocalRecord;
    Record RemoteRecord;

    const std::string& Key() const { return LocalRecord.Key; }
    Record ResolveWithRemoteRecord() const { return RemoteRecord; }
    Record ResolveWithLocalRecord() const;
    Record ResolveWithValue(std::string value) const;
};

}  // namespace Services
