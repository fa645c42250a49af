/*
 * Holds an exclusive flock on the folder's own descriptor; the constructor waits for it, and
 * closing the descriptor releases it.
 */
#include "tools/bake/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Bake {

FolderLock::FolderLock(const std::filesystem::path& folder) : m_descriptor(open(folder.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (m_descriptor >= 0) flock(m_descriptor, LOCK_EX);
}

FolderLock::~FolderLock() {
    if (m_descriptor >= 0) close(m_descriptor);
}

}  // namespace Bake
