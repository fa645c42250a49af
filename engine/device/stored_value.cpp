#include "engine/device/stored_value.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

WorldLocal<std::map<std::string_view, std::function<std::string()>>> unwritten;

void WriteDataFiles() {
    for (const auto& [name, text] : std::exchange(*unwritten, {})) {
        const std::filesystem::path file = Application::DataFolder() / name;
        if (!WriteFile(file, text())) Log::Error("Could not write {0}", file.string());
    }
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
