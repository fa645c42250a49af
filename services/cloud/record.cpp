/*
 * Makes the resolutions of a conflict that keep the local text or set another.
 */
#include "services/cloud/record.h"

#include "engine/base/time.h"

namespace Services {

Record SyncConflict::ResolveWithLocalRecord() const {
    Record resolved = LocalRecord;
    // While the cloud still has this count, Pull skips the record and Push sends it.
    resolved.SyncCount = RemoteRecord.SyncCount;
    return resolved;
}

Record SyncConflict::ResolveWithValue(std::string value) const {
    if (value == RemoteRecord.Value) return RemoteRecord;
    return {Key(), std::move(value), RemoteRecord.SyncCount, Engine::Time::UtcNow(), true};
}

}  // namespace Services
