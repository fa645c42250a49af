#pragma once

#include <string_view>

#include "engine/reflection/node.h"

namespace Services {

/// Adds the entry, with the time, as a line of JSON to NAME.jsonl in the data folder. A journal that has grown large
/// becomes NAME.old.jsonl and starts afresh. Without a data folder it does nothing.
void AppendToJournal(std::string_view name, Engine::Node entry);

}  // namespace Services
