#pragma once

#include <filesystem>

namespace Bake {

/// Keeps other processes that want the same folder waiting for as long as it exists.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_descriptor;
};

}  // namespace Bake
