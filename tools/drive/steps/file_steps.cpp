// "shared picture HEIGHT" and "shared pictures COUNT" after wait and expect: what the share button wrote into the
// data folder.

#include <filesystem>

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/render/bitmap.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// A share picture of the largest screen is some ten megabytes.
constexpr std::size_t MaxPictureBytes = 64 << 20;

/// The heights of the share pictures in the data folder, as "name: height", one that cannot be read as "name: ?".
std::vector<std::pair<std::string, int>> SharedPictures() {
    std::vector<std::pair<std::string, int>> found;
    const std::filesystem::path& folder = Application::DataFolder();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("skerrow_") || entry.path().extension() != ".png") continue;
        const std::optional<std::string> bytes = ReadFileUpTo(entry.path(), MaxPictureBytes).bytes;
        const std::optional<Bitmap> picture = bytes ? Bitmap::FromPng(*bytes) : std::nullopt;
        found.emplace_back(name, picture ? picture->Height() : -1);
    }
    return found;
}

Question WroteSharedPicture(Words& words) {
    if (words.Take("pictures")) {
        const int count = ToInt(words.Number("how many"));
        return {[count] { return CountOf(SharedPictures()) == count; },
                [] { return Format("{0} share pictures", CountOf(SharedPictures())); }};
    }
    if (!words.Take("picture")) throw Failure("expected \"shared picture HEIGHT\" or \"shared pictures COUNT\"");
    const int height = ToInt(words.Number("a height in pixels"));
    return {
        [height] { return std::ranges::any_of(SharedPictures(), [&](const auto& p) { return p.second == height; }); },
        [] {
            std::string listed;
            for (const auto& [name, h] : SharedPictures())
                listed += Format("{0}{1} {2} high", listed.empty() ? "" : ", ", name, h);
            return listed.empty() ? std::string("no share picture") : listed;
        }};
}

const Condition shared("shared", &WroteSharedPicture);

}  // namespace
}  // namespace Drive
