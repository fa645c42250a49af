/*
 * Models the machine around the game as plain fields and a few actions, one instance per world.
 * Permission answers arrive through a deferred call, and web addresses are checked before they are
 * recorded and handed to the browser callback.
 */
#include "engine/device/device.h"

#include <algorithm>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/world_local.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

WorldLocal<Device> device;

bool IsWebAddress(std::string_view address) {
    const std::string lower = ToLower(address);
    // Taking an unsigned char matters: where char is signed, UTF-8 bytes would be negative and
    // pass for control characters.
    const auto isBlankOrControl = [](unsigned char c) { return c <= ' ' || c == 127; };
    return (lower.starts_with("http://") || lower.starts_with("https://")) &&
           std::ranges::none_of(address, isBlankOrControl);
}

}  // namespace

Device& Device::Current() { return *device; }

void Device::BecomePhone(std::filesystem::path folder, bool grants) {
    isPhone = true;
    hasStoragePermission = false;
    grantsStoragePermission = grants;
    expansionFolder = std::move(folder);
}

void Device::RequestStoragePermission() {
    Defer([this] {
        // A permission once granted stays granted. Both fields are read when the deferred call
        // runs, not when the request is made.
        hasStoragePermission = hasStoragePermission || grantsStoragePermission;
        OnPermissionAnswered(hasStoragePermission);
    });
}

std::filesystem::path Device::FindExpansionFile(const std::filesystem::path& folder) {
    std::error_code ignored;
    const std::filesystem::path file = folder / ExpansionFileName;
    // An empty folder would mean the working directory, so it finds nothing. With the error code,
    // a failed lookup counts as missing instead of throwing.
    return !folder.empty() && std::filesystem::is_regular_file(file, ignored) ? file : std::filesystem::path();
}

bool Device::OpenAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Refused to open \"{0}\": it is not an http or https address", address);
        return false;
    }
    openedAddresses.push_back(address);
    if (browser) browser(address);
    return true;
}

void OpenInDesktopBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("Could not open {0}: {1}", address, SDL_GetError());
}

}  // namespace Engine
