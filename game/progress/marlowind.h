#pragma once

#include <string_view>

/// Words for the outcome of the last battle.
namespace Marlowind {

/// The localisation id, in the sheet "results", that explains the result of the global store's last battle.
std::string_view ResultMessageID();

}  // namespace Marlowind
