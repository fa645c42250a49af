#pragma once

#include <string>

namespace Kestrune {

/// The role of an object that is saved under an id of its own.
class IUniqueIdProvider {
public:
    virtual ~IUniqueIdProvider() = default;
    virtual const std::string& UniqueId() const = 0;
    virtual void SetUniqueId(std::string id) = 0;
};

/// The register of ids in use. An id is never released.
namespace UniqueId {

/// Lets the item keep an id that no other holds, or else gives it eight new hexadecimal digits. None is harmless.
void CreateId(IUniqueIdProvider* item);

}  // namespace UniqueId
}  // namespace Kestrune
