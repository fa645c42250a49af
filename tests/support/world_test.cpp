/*
 * Holds the world that a test steps by hand. The constructor listens to the log before the world
 * exists, so that its first lines are caught, and the destructor turns errors nobody took into
 * failures. Spawning adds the YAML as content under a new numbered path and instantiates it.
 */
#include "tests/support/world_test.h"

#include "engine/assets/content_folders.h"

namespace {

/// Takes away the indentation that all the lines share, and a first line that is empty.
std::string Unindent(std::string_view text) {
    if (text.starts_with('\n')) text.remove_prefix(1);
    std::vector<std::string> lines = Split(text, "\n");
    std::size_t shared = std::string::npos;
    // A blank line gives npos and so does not count. Lines indented by 4 and 6 spaces both lose 4,
    // which leaves the second indented by 2.
    for (const std::string& line : lines) shared = std::min(shared, line.find_first_not_of(' '));
    for (std::string& line : lines) line.erase(0, shared);
    return Join(lines, "\n");
}

}  // namespace

WorldTest::WorldTest()
    : m_listener([this](Log::Level level, std::string_view line) {
          (level == Log::Level::Error     ? m_errors
           : level == Log::Level::Warning ? m_warnings
                                          : m_infos)
              .emplace_back(line);
      }) {
    Log::SetTerminalLevel(std::nullopt);
    m_world.emplace();
}

WorldTest::~WorldTest() {
    // The test's own members are gone by now, so its handlers must not hear the world end.
    EndLifetime();
    m_world.reset();
    for (const std::string& error : m_errors) ADD_FAILURE() << "logged error: " << error;
}

void WorldTest::MountGameContent() { ContentFolders::Default().Mount(); }

void WorldTest::AddContent(std::string path, std::string_view yaml) {
    Resources::AddText(std::move(path), Unindent(yaml));
}

GameObject& WorldTest::Spawn(std::string_view yaml) {
    return Instantiate(Load<GameObject>(Format("Spawned{0}", ++m_spawned), yaml));
}

void WorldTest::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) m_world->Step(frameTime);
}

void WorldTest::StepSeconds(float seconds) { Step(RoundToInt(seconds / FrameTime)); }

bool WorldTest::StepUntil(const std::function<bool()>& condition, float limit) {
    // The default limit of 10 seconds is 600 frames. The condition is tried before each step and
    // once more after the last.
    for (int frames = RoundToInt(limit / FrameTime); frames > 0 && !condition(); --frames) Step();
    return condition();
}

void WorldTest::Restart() {
    const WorldOptions options{.utcNow = Time::UtcNow()};
    m_world.reset();
    m_world.emplace(options);
}
