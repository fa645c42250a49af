/*
 * Steps the game frame by frame for a script and turns trouble into thrown failures. Waits, drags
 * and key presses all go through StepFrame, which moves the world, checks the texts on screen and
 * throws if the log listener has caught an error. Launch and Quit replace the run, while the
 * window, the played time and the phone's storage grant stay with the driver and so outlast it.
 */
#include "tools/drive/driver.h"

#include <chrono>

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "tools/drive/on_screen.h"
#include "tools/drive/saves.h"

namespace Drive {
namespace {

WindowOptions WindowFor(const DriveOptions& options) {
    WindowOptions window = options.run.window;
    window.offscreen = !options.showWindow;
    // Waiting for the display would count towards the frame times, so there is no vsync when every
    // frame is drawn and timed.
    window.vsync = options.showWindow && !options.drawEveryFrame;
    return window;
}

}  // namespace

namespace {

// Shared by all drivers and never cleared, so it can still be read when they are gone.
std::optional<std::string> s_firstWarning;

}  // namespace

const std::optional<std::string>& Driver::FirstWarning() { return s_firstWarning; }

Driver::Driver(DriveOptions options)
    : m_options(std::move(options)),
      m_listener([this](Log::Level level, std::string_view line) {
          // The listener only takes note; StepFrame and Quit throw later, outside the logging
          // call. The first error stays, so every later check throws it again.
          if (level == Log::Level::Error && !m_firstError && !m_diskFull) m_firstError = line;
          if (level == Log::Level::Warning && !s_firstWarning) s_firstWarning = line;
      }),
      m_window(WindowFor(m_options)) {}

void Driver::Launch() {
    WorldOptions world;
    // The date and the network state are read before Quit ends the old run, so that the new one
    // can take them over. A first launch has no run to ask and starts online.
    if (m_run) world.utcNow = Time::UtcNow();
    const bool online = !m_run || Device::Current().networkReachable;
    Quit();
    m_run.emplace(m_options.run, m_window, world);
    // The exchange lets the fixture be written once only; a relaunch would otherwise overwrite
    // what the game has saved since.
    if (!m_options.saves.empty() && !std::exchange(m_savesWritten, true)) WriteSaves(m_options.saves);
    Device::Current().networkReachable = online;
    if (m_options.phone) {
        Device& device = Device::Current();
        device.BecomePhone(ExpansionFolder(), !m_options.refuseStorage);
        device.hasStoragePermission = m_storageGranted;
        ArriveExpansionFile();
    }
    StepFrame();
}

std::filesystem::path Driver::ExpansionFolder() const { return m_options.run.dataDir / "expansion"; }

void Driver::ArriveExpansionFile() {
    // Played time counts across launches. This runs every frame on a phone, and the check for the
    // file below makes it write just once.
    if (m_options.expansionAfter && m_playedSeconds < *m_options.expansionAfter) return;
    const std::filesystem::path file = ExpansionFolder() / Device::ExpansionFileName;
    if (std::filesystem::exists(file)) return;
    std::filesystem::create_directories(file.parent_path());
    if (!WriteFile(file, "charts and ships")) throw Failure("the expansion file could not be written");
}

void Driver::Quit() {
    if (m_run) {
        Application::Quit();
        // The game quits by stepping on, so this can throw when the time is up. The run is then
        // still there, and a picture can be taken of it.
        WaitUntil(&Application::HasQuit, "the game to quit");
    }
    m_run.reset();
    // Catches errors logged while the run was being torn down, after its last frame.
    ThrowIfErrorLogged();
}

void Driver::StepFrame() {
    if (m_options.showWindow) {
        for (const WindowEvent& event : m_window.Poll()) {
            if (event.kind == WindowEvent::Kind::Quit) throw Failure("the window was closed");
        }
    }
    // Both timings start here: the update time ends right after the world's step, the frame time
    // only after the text check and the drawing.
    const auto start = std::chrono::steady_clock::now();
    m_run->GetWorld().Step(FrameTime);
    if (m_updateTimes) {
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        m_updateTimes->push_back(spent.count());
    }
    // Adds the fixed frame time, not the time on the wall, so a script plays alike on slow and
    // fast machines.
    m_playedSeconds += FrameTime;
    if (m_options.phone) {
        // Noted every frame, so that the next launch can give it back to the device.
        m_storageGranted = Device::Current().hasStoragePermission;
        ArriveExpansionFile();
    }
    ThrowIfUntranslatedShown();
    if (m_options.drawEveryFrame || m_options.showWindow) m_window.Draw();
    if (m_options.drawEveryFrame) {
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        m_frameTimes.push_back(spent.count());
    }
    // Last, so that an error from the update or the drawing fails the same frame.
    ThrowIfErrorLogged();
}

void Driver::StartTiming() {
    m_updateTimes.emplace();
    // Only the position is marked, because the frame times of the whole run are still wanted.
    m_timedFrom = m_frameTimes.size();
}

std::vector<double> Driver::DrawnSinceTiming() const {
    const auto from = m_frameTimes.begin() + static_cast<std::ptrdiff_t>(std::min(m_timedFrom, m_frameTimes.size()));
    return {from, m_frameTimes.end()};
}

std::vector<double> Driver::StopTiming() {
    if (!m_updateTimes) throw Failure("timing was not started");
    std::vector<double> times = std::move(*m_updateTimes);
    m_updateTimes.reset();
    return times;
}

void Driver::StepSeconds(float seconds) {
    // Half a second is 30 frames; less than half a frame steps none.
    for (int frames = RoundToInt(seconds / FrameTime); frames > 0; --frames) StepFrame();
}

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float limit) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. The default limit of 60 s allows 3600.
    for (int frames = RoundToInt(limit / FrameTime); !condition(); --frames) {
        if (frames <= 0) throw Failure("waited {0} s for {1}", limit, what);
        StepFrame();
    }
}

void Driver::Drag(const Vector2& from, const Vector2& to, float seconds) {
    InputFeed::Press(from);
    StepFrame();
    // At least one move, so a tap takes three frames: press, move and release. The last move lands
    // exactly on `to`.
    const int frames = std::max(1, RoundToInt(seconds / FrameTime));
    for (int frame = 1; frame <= frames; ++frame) {
        InputFeed::Move(Lerp(from, to, static_cast<float>(frame) / frames));
        StepFrame();
    }
    InputFeed::Release();
    StepFrame();
}

void Driver::PressKey(Key key) {
    InputFeed::PressKey(key);
    // The key stays down for a whole frame, so that the game sees it pressed before it is
    // released.
    StepFrame();
    InputFeed::ReleaseKey(key);
    StepFrame();
}

std::filesystem::path Driver::Screenshot(std::filesystem::path name) {
    // A script writes only where it was told to: a name may lead into a folder of its own, but never out.
    const std::filesystem::path normal = name.lexically_normal();
    // Normalising first lets "a/../b" through as "b", while "a/../../b" becomes "../b" and is
    // refused. The test for empty must come before the look at the first part.
    if (name.has_root_path() || normal.empty() || normal == "." || *normal.begin() == "..")
        throw Failure("\"{0}\" is not a file below the folder for pictures, {1}", name.string(),
                      m_options.pictures.string());
    // Appended rather than replaced, so "fight.1" becomes "fight.1.png".
    if (name.extension() != ".png") name += ".png";
    std::filesystem::path file = m_options.pictures / name;
    Graphics& graphics = Require(Graphics::Current());
    // Frames may have been stepped without drawing, so the current one is drawn before it is read.
    graphics.DrawFrame();
    if (!WriteFile(file, graphics.ReadFrame().ToPng())) throw Failure("cannot write {0}", file.string());
    return file;
}

void Driver::ThrowIfUntranslatedShown() {
    for (const Text* text : TextsOnScreen()) {
        std::string wording = Wording(*text);
        ++m_textsChecked;
        // A wording is looked at closely only once, since the same texts come back frame after
        // frame; it is remembered only after it has passed.
        if (m_wordingsChecked.contains(wording)) continue;
        if (const std::optional<std::string> mark = UntranslatedMark(wording))
            throw Failure("\"{0}\" shows on screen untranslated, in \"{1}\" of {2}", *mark, wording,
                          text->GetGameObject().Path());
        m_wordingsChecked.insert(std::move(wording));
    }
}

void Driver::ThrowIfErrorLogged() const {
    if (m_firstError) throw Failure("an error was logged: {0}", *m_firstError);
}

}  // namespace Drive
