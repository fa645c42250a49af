/*
 * Appends time-stamped JSON lines to a named journal, moving a large one aside first.
 */
#include "services/journal.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/application.h"
#include "engine/reflection/json.h"

namespace Services {

namespace fs = std::filesystem;
using namespace Engine;

void AppendToJournal(std::string_view name, Node entry) {
    constexpr std::uintmax_t MaxBytes = 2 << 20;
    if (Application::DataFolder().empty()) return;
    const fs::path file = Application::DataFolder() / Format("{0}.jsonl", name);

    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // A missing file gives the largest possible size and sets the error, so !error is what keeps
    // it from being renamed.
    if (fs::file_size(file, error) > MaxBytes && !error)
        fs::rename(file, fs::path(file).replace_extension("old.jsonl"), error);

    entry.Set("time", Node::Text(Time::UtcNow().ToIsoString()));
    // endl flushes, so the test also sees a failed write.
    if (!(std::ofstream(file, std::ios::app) << Json::Write(entry) << std::endl)) {
        Log::Info("Could not add to {0}", file.string());
    }
}

}  // namespace Services
