#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// None when the file cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// A file's bytes, read no further than a limit, so that a device or a pipe cannot fill the memory.
struct LimitedRead {
    std::optional<std::string> bytes;  ///< None when it cannot be read or holds more than the limit.
    bool tooLarge = false;
};
LimitedRead ReadFileUpTo(const std::filesystem::path& file, std::size_t limit);

/// Makes the folders on the way, and replaces the file whole or not at all.
[[nodiscard]] bool WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// A fresh folder that is removed, with everything in it, when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace Engine
