/*
 * Reads files into strings, replaces a file in one step, and ties a scratch folder to the life of
 * an object. Both ways of reading share one loop over blocks. Writing goes through a randomly
 * named draft that takes the target's place once it is complete.
 */
#include "engine/base/files.h"

#include <fstream>
#include <random>

#include <fmt/core.h>

namespace Engine {
namespace {

/// Unlike a saved identifier, this differs in every run: programs of one seed may share a folder.
std::string RandomFileName() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}{:08x}", device(), device(), device());
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    return ReadFileUpTo(file, std::string().max_size()).bytes;
}

LimitedRead ReadFileUpTo(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes;
    char block[1 << 16];
    // The last block is usually short: that read fails, yet gcount still tells of bytes to keep.
    while (stream.read(block, sizeof block) || stream.gcount() > 0) {
        if (static_cast<std::size_t>(stream.gcount()) > limit - bytes.size()) return {.tooLarge = true};
        bytes.append(block, stream.gcount());
    }
    // A file that never opened fails without reaching an end and gives none, while an empty file
    // gives an empty string.
    if (!stream.eof() || stream.bad()) return {};
    return {std::move(bytes)};
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The draft lies in the target's own folder, because a rename cannot cross file systems.
    const std::filesystem::path draft = file.parent_path() / (RandomFileName() + ".draft");
    std::ofstream stream(draft, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so the test below also sees a late failure.
    stream.close();
    if (stream) {
        std::filesystem::rename(draft, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(draft, error);
    return false;
}

TemporaryFolder::TemporaryFolder() : m_path(std::filesystem::temp_directory_path() / ("skerrow-" + RandomFileName())) {
    std::filesystem::create_directory(m_path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace Engine
