/*
 * Reads data files on demand and gathers writes into a queue that is emptied in the commit phase
 * of a frame. The queue holds functions and not text, so several edits in a frame cost one write
 * of the final value.
 */
#include "engine/device/stored_value.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/application.h"
#include "engine/device/saving.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

constexpr double RetrySeconds = 1;

// The keys are views: the characters of a name must outlive its entry here.
WorldLocal<std::map<std::string_view, std::function<std::string()>>> unwritten;
/// In real seconds; none while writing works.
WorldLocal<std::optional<double>> retryAt;

/// What cannot be written is tried again a second later, with its value as it is then, and on quitting.
void WriteDataFiles() {
    if (unwritten->empty()) return;
    if (*retryAt && Time::Realtime() < **retryAt && !World::IsEnding()) return;
    bool failed = false;
    // The queue is taken out whole, so that a failed file can be put back into the new one during
    // the loop.
    for (auto& [name, text] : std::exchange(*unwritten, {})) {
        const std::filesystem::path file = Application::DataFolder() / name;
        if (WriteFile(file, text())) {
            Saving::Report(name, true);
            continue;
        }
        // Logged only when no retry is pending, so a disk that stays full does not fill the log
        // every second.
        if (!*retryAt) Log::Error("Could not write {0}. Will keep trying", file.string());
        Saving::Report(name, false);
        unwritten->emplace(name, std::move(text));
        failed = true;
    }
    *retryAt = failed ? std::optional(Time::Realtime() + RetrySeconds) : std::nullopt;
}

const FrameHook writeDataFiles(FramePhase::Commit, &WriteDataFiles);

}  // namespace

void Detail::ReadDataFile(std::string_view name, const std::function<bool(const std::string&)>& parse) {
    if (Application::DataFolder().empty()) return;
    const std::filesystem::path file = Application::DataFolder() / name;
    if (const auto text = ReadFile(file); text && !parse(*text))
        Log::Warning("Ignoring the damaged {0}", file.string());
}

void Detail::WriteDataFileSoon(std::string_view name, std::function<std::string()> text) {
    if (!Application::DataFolder().empty()) (*unwritten)[name] = std::move(text);
}

}  // namespace Engine
