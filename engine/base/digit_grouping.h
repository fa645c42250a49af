#pragma once

#include <string>

namespace Engine {

/// The mark between groups of three digits that the number patterns `#,0`, `C`, `N` and `P` of `Format` put in: ","
/// unless the language in force writes another. It lasts as long as the world and is read on the main thread.
void SetDigitGroupMark(std::string mark);
const std::string& DigitGroupMark();

}  // namespace Engine
