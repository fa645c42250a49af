// The device around the game: clock, network, restart and resize.

#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// Ten years: time enough for every timer of the game, and far from the ends of the clock's range.
constexpr float MaxClockHours = 10 * 366 * 24;

void MoveClock(Driver& driver, Words& words) {
    const float hours = words.Number("hours, such as +2");
    if (hours < 0) throw Failure("the clock only goes forward");
    if (hours > MaxClockHours) throw Failure("the clock moves at most {0} hours at a time", MaxClockHours);
    Time::Skip(TimeSpan::FromHours(hours));
    driver.StepFrame();
}

void SwitchNetwork(Driver& driver, Words& words) {
    const std::string position = words.Word("on or off");
    if (position != "on" && position != "off") throw Failure("expected on or off");
    Device::Current().networkReachable = position == "on";
    driver.StepFrame();
}

void Resize(Driver& driver, Words& words) {
    const std::optional<glm::ivec2> size = ParseScreenSize(words.Word("a size"));
    if (!size) throw Failure("expected a size such as 1280x720");
    Screen::SetSize(size->x, size->y);
    driver.StepFrame();
}

const Step clock("clock", &MoveClock);
const Step network("network", &SwitchNetwork);
const Step restart("restart", [](Driver& driver, Words&) { driver.Launch(); });
const Step resize("resize", &Resize);

}  // namespace
}  // namespace Drive
