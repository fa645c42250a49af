#pragma once

#include <string_view>

namespace GameExtensionMethods {

/// Whether two names mean the same button: "button_" and "_button" do not count, wherever they stand. Case does.
bool IsButton(std::string_view button, std::string_view name);

}  // namespace GameExtensionMethods
