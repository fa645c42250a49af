#pragma once

#include <string>
#include <string_view>

namespace Bake {

/// Puts a tEXt chunk straight after the header of a PNG file.
void AddPngText(std::string& png, std::string_view key, std::string_view value);

}  // namespace Bake
