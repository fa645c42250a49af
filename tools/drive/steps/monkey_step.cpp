// monkey: random play, for a time or until something holds. In a battle it plays as `fight` does, each time picking one
// of the things that fight might do.

#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "tools/drive/battle_moves.h"
#include "tools/drive/on_screen.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// A screen on which nothing can be pressed and no text changes for this many seconds has no way on.
constexpr double DeadEndSeconds = 30;

std::vector<Selectable*> PressableControls() {
    std::vector<Selectable*> controls = ControlsOnScreen();
    std::erase_if(controls, [](const Selectable* control) { return !CanPress(*control); });
    return controls;
}

std::string AllWording() {
    std::string all;
    for (const Text* text : TextsOnScreen()) all += Wording(*text) + '\n';
    return all;
}

void Act(Driver& driver, RandomGenerator& random, const std::vector<Selectable*>& controls) {
    if (InBattle()) {
        const std::vector<Move> moves = BattleMoves(driver, true);
        if (!moves.empty()) moves[random.Range(0, CountOf(moves))]();
        driver.StepSeconds(ReactionSeconds);
        return;
    }
    const Vector2 from = Vector2{random.Value(), random.Value()} * Screen::Size();
    const Vector2 to = Vector2{random.Value(), random.Value()} * Screen::Size();
    const int percent = random.Range(0, 100);
    if (percent < 55 && !controls.empty()) {
        driver.Tap(CenterOf(*controls[random.Range(0, CountOf(controls))]));
    } else if (percent < 75) {
        driver.Tap(from);
    } else if (percent < 95) {
        driver.Drag(from, to, random.Range(0.05f, 0.6f));
    } else {
        driver.PressKey(Key::Escape);
    }
    driver.StepSeconds(random.Range(0.0f, 0.5f));
}

void Monkey(Driver& driver, Words& words) {
    const double seconds = words.Seconds();
    std::optional<Question> until;
    if (words.Take("until")) until = Condition::Read(words);
    words.ExpectEnd();
    RandomGenerator random(driver.Options().run.seed.value_or(0) + Time::FrameCount());
    std::string wording;
    // Counted by the steps' own clock, which begins again with each launch.
    double played = 0, sinceAlive = 0;
    while (played < seconds) {
        if (until && until->holds()) return;
        // A player who quits starts the game again: leaving by the title's way out is a way on.
        if (Application::HasQuit()) {
            driver.Launch();
            wording.clear();
            sinceAlive = 0;
            continue;
        }
        const std::vector<Selectable*> controls = PressableControls();
        const std::string before = std::exchange(wording, AllWording());
        if (!controls.empty() || wording != before) sinceAlive = 0;
        if (sinceAlive > DeadEndSeconds) throw Failure("this screen has no way on");
        const double start = Time::Realtime();
        Act(driver, random, controls);
        const double took = std::max(0.0, Time::Realtime() - start);
        played += took;
        sinceAlive += took;
    }
    if (until) throw Failure("this did not hold in {0} s of random play", seconds);
}

const Step monkey("monkey", &Monkey);

}  // namespace
}  // namespace Drive
