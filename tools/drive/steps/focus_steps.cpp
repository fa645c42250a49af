// The window's focus, as the window reports it when the player switches away and back.

#include "engine/input/input.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

void SwitchFocus(Driver& driver, Words& words) {
    const std::string position = words.Word("on or off");
    if (position != "on" && position != "off") throw Failure("expected on or off");
    InputFeed::SetFocus(position == "on");
    driver.StepFrame();
}

const Step focus("focus", &SwitchFocus);

}  // namespace
}  // namespace Drive
