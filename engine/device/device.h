#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/device/language.h"

namespace Engine {

/// The machine around the game. As it starts it is a desktop that grants everything and does nothing visible; the host
/// fills in what is real, and a test whatever it wants to try.
struct Device {
    static Device& Current();

    SystemLanguage language = SystemLanguage::English;
    /// What the machine calls itself, for developer diagnostics.
    std::string model = "desktop";
    std::string name;
    std::string type = "Desktop";
    bool networkReachable = true;
    /// A phone asks for permissions, and gets its content as an expansion file.
    bool isPhone = false;

    bool hasStoragePermission = true;
    /// What the player says when asked.
    bool grantsStoragePermission = true;
    Event<bool> OnPermissionAnswered;
    /// The answer comes on the next frame.
    void RequestStoragePermission();

    /// Empty when the store cannot say where the file belongs.
    std::filesystem::path expansionFolder;
    /// Set by asking the store for the file. Nothing here downloads: the file is there once something puts it there.
    bool expansionRequested = false;
    static constexpr std::string_view ExpansionFileName = "main.obb";
    /// Empty while it is missing.
    static std::filesystem::path FindExpansionFile(const std::filesystem::path& folder);
    void FetchExpansionFile() { expansionRequested = true; }

    int vibrations = 0;
    void Vibrate() { ++vibrations; }

    /// Given each address that is opened; without it they are only recorded.
    std::function<void(const std::string&)> browser;
    std::vector<std::string> openedAddresses;
    /// Makes it a phone that has not been granted storage yet, whose store keeps the expansion file in `folder`.
    void BecomePhone(std::filesystem::path folder, bool grants);

    /// Opens a web page outside the game. Anything but a plain http or https address is refused with a warning.
    bool OpenAddress(const std::string& address);
};

/// Hands an address to the desktop's browser, with no shell in between.
void OpenInDesktopBrowser(const std::string& address);

}  // namespace Engine
