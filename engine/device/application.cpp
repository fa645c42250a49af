/*
 * Holds the data folder, its lock and the progress of quitting, all for one world. A request to
 * quit only notes the current frame's number; a hook in the commit phase finishes the job in a
 * later frame and raises the quit event once. Signals merely set a flag, which the same hook turns
 * into a request.
 */
#include "engine/device/application.h"

#include <csignal>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/format.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/world.h"

namespace Engine::Application {
namespace {

/// A lock on the folder itself: it needs no write access, and goes with the process however that ends.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : m_descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_descriptor < 0) throw std::runtime_error(Format("cannot open the data folder {0}", folder.string()));
        // LOCK_NB makes a held lock fail at once instead of waiting. Other errors, such as a file
        // system without locks, do not stop the game.
        if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            // A constructor that throws gets no destructor call, so the descriptor is closed by
            // hand.
            close(m_descriptor);
            throw std::runtime_error(Format("another copy of Skerrow is using the data folder {0}", folder.string()));
        }
    }
    ~FolderLock() { close(m_descriptor); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_descriptor;
};

struct State {
    std::filesystem::path dataFolder;
    std::optional<FolderLock> lock;
    std::optional<int> quitAskedInFrame;
    bool hasQuit = false;
    Event<> onQuit;
};

WorldLocal<State> state;
// A signal handler may do little more than set a flag of this type, so the call to `Quit` waits
// for the frame hook.
volatile std::sig_atomic_t signalled = 0;

void FinishQuitting() {
    if (signalled) {
        signalled = 0;
        Quit();
    }
    // Asked in frame 10, this returns in frame 10 and goes on in frame 11. A signal picked up just
    // above counts from the present frame.
    if (state->hasQuit || !state->quitAskedInFrame || *state->quitAskedInFrame == Time::FrameCount()) return;
    state->hasQuit = true;
    state->onQuit();
}

const FrameHook finishQuitting(FramePhase::Commit, &FinishQuitting, -1);

}  // namespace

std::string_view Version() { return SKERROW_VERSION; }

const std::filesystem::path& DataFolder() { return state->dataFolder; }

void OpenDataFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    // A failure shows in the next step, where opening the folder throws.
    std::filesystem::create_directories(folder, ignored);
    state->lock.emplace(folder);
    state->dataFolder = folder;
}

std::filesystem::path DefaultDataFolder() {
    // As the XDG rules have it, a folder that is not absolute is as none.
    const auto absolute = [](const char* folder) { return folder && *folder == '/'; };
    if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data)) return std::filesystem::path(data) / "skerrow";
    const char* home = std::getenv("HOME");
    // Without HOME, the home folder that the system's user database gives, where every other program would look.
    if (!absolute(home)) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return absolute(home) ? std::filesystem::path(home) / ".local/share/skerrow" : std::filesystem::path();
}

void Quit() {
    // Keeps the first request's frame, so repeated calls cannot put off the end.
    if (!state->quitAskedInFrame) state->quitAskedInFrame = Time::FrameCount();
}

void QuitOnSignals() {
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { signalled = 1; });
}

Event<>& OnQuit() { return state->onQuit; }
bool HasQuit() { return state->hasQuit; }

}  // namespace Engine::Application
