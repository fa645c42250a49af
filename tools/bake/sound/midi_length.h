#pragma once

#include <string_view>

namespace Bake {

/// Seconds from the start of a MIDI file to the end of the last bar in which a note begins. Throws when the file is cut
/// short, or changes its tempo or metre on the way.
double SecondsToLastBarLine(std::string_view midi);

}  // namespace Bake
