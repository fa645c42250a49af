#pragma once

#include <functional>
#include <optional>
#include <unordered_set>

#include "app/game_run.h"
#include "engine/input/input.h"
#include "tools/drive/script.h"

namespace Drive {

struct DriveOptions {
    RunOptions run;
    /// The device behaves as a phone: it asks for storage, and its content comes as an expansion file.
    bool phone = false;
    bool refuseStorage = false;
    /// Real seconds after the first launch at which the expansion file arrives; none when it is there from the start.
    std::optional<float> expansionAfter;
    std::filesystem::path pictures;
    std::filesystem::path saves;  ///< A fixture written into the data folder before the first launch.
    bool drawEveryFrame = false;
    bool showWindow = false;
};

/// The game as the steps of a script hold it: they move its clock and its pointer, and take pictures of it.
/// Whatever moves the clock throws a `Failure` as soon as an error is logged.
class Driver {
public:
    static constexpr float FrameTime = 1.0f / 60;
    /// In the game's real seconds.
    static constexpr float DefaultTimeLimit = 60;

    explicit Driver(DriveOptions options);

    const DriveOptions& Options() const { return m_options; }
    /// The first warning logged while a driver ran, if one was.
    static const std::optional<std::string>& FirstWarning();
    bool IsRunning() const { return m_run.has_value(); }
    /// Ends the run, if there is one, and launches the game on the same data folder at the same date.
    void Launch();
    void Quit();

    void StepFrame();
    void StepSeconds(float seconds);
    /// Throws, saying that it waited for `what`, when the time is up.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, float limit = DefaultTimeLimit);

    /// In window pixels. Each returns after the frame of the release.
    void Tap(const Vector2& point) { Drag(point, point, 0); }
    void Drag(const Vector2& from, const Vector2& to, float seconds);
    void PressKey(Key key);

    /// Writes a PNG below the folder for pictures, and gives its path. A name that leads out of that folder is a
    /// `Failure`.
    std::filesystem::path Screenshot(std::filesystem::path name);
    /// In milliseconds, when every frame is drawn.
    const std::vector<double>& FrameTimes() const { return m_frameTimes; }
    /// From now on keeps the milliseconds that each frame's update takes, without drawing.
    void StartTiming();
    /// The update times since `StartTiming`; timing stops.
    std::vector<double> StopTiming();
    /// The whole frame times, drawing included, since `StartTiming`; empty unless every frame is drawn.
    std::vector<double> DrawnSinceTiming() const;

    /// How many texts were read on screen for the marks of a missing translation, frame by frame, and how many
    /// different wordings they had.
    std::size_t TextsChecked() const { return m_textsChecked; }
    std::size_t WordingsChecked() const { return m_wordingsChecked.size(); }

    /// While the disk is full, what cannot be written logs errors that are expected, and they do not fail the run.
    void SetDiskFull(bool full) { m_diskFull = full; }

private:
    void ThrowIfErrorLogged() const;
    /// Fails the run at the first text on screen that shows an id or a missing text's mark in place of words.
    void ThrowIfUntranslatedShown();

    std::filesystem::path ExpansionFolder() const;
    /// Puts the file where the store keeps it, once it is due.
    void ArriveExpansionFile();

    DriveOptions m_options;
    std::optional<std::string> m_firstError;
    Log::Listener m_listener;
    Window m_window;
    std::optional<GameRun> m_run;
    std::vector<double> m_frameTimes;
    std::optional<std::vector<double>> m_updateTimes;
    std::size_t m_timedFrom = 0;  ///< Where the drawn frames of the timing begin.
    bool m_savesWritten = false;
    bool m_diskFull = false;
    /// A phone keeps what the player granted from one launch to the next.
    bool m_storageGranted = false;
    float m_playedSeconds = 0;
    std::size_t m_textsChecked = 0;
    std::unordered_set<std::string> m_wordingsChecked;
};

}  // namespace Drive
