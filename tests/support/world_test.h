#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/scene/world.h"

/// A test with a world of its own, filled from a few lines of YAML and stepped by hand. It fails if an error is logged
/// that it did not ask for with `TakeErrors`.
class WorldTest : public testing::Test, public Tracked {
protected:
    static constexpr float FrameTime = 1.0f / 60;

    WorldTest();
    ~WorldTest() override;

    /// Makes the game's own content available, authored and baked.
    static void MountGameContent();
    /// Adds a file. The YAML here and below may be indented as a whole, to suit the test's source.
    static void AddContent(std::string path, std::string_view yaml);
    /// Adds an asset or template file and loads it.
    template <class T>
    static T& Load(const std::string& path, std::string_view yaml) {
        AddContent(path, yaml);
        return Require(Resources::Load<T>(path));
    }
    /// Puts an object, written like a template file, into the active scene. It has woken but not started.
    GameObject& Spawn(std::string_view yaml);
    /// The same, giving the first `T` on the object or below it.
    template <class T>
    T& Spawn(std::string_view yaml) {
        return Require(Spawn(yaml).GetComponentInChildren<T>(Inactive::Include));
    }

    void Step(int frames = 1, float frameTime = FrameTime);
    /// Steps through that many real seconds.
    void StepSeconds(float seconds);
    /// Steps until the condition holds; false if it still does not after `limit` real seconds.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limit = 10);

    /// Ends the world and begins an empty one at the same date, as a new launch would.
    void Restart();

    /// What has been logged at that level since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(m_errors, {}); }
    std::vector<std::string> TakeWarnings() { return std::exchange(m_warnings, {}); }
    std::vector<std::string> TakeInfos() { return std::exchange(m_infos, {}); }

private:
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_infos;
    Log::Listener m_listener;
    std::optional<World> m_world;
    int m_spawned = 0;
};

/// Matches a `Vector2` or `Vector3` within a distance of another.
MATCHER_P2(IsWithin, tolerance, expected, "") {
    *result_listener << ToText(arg) << " is not within " << tolerance << " of " << ToText(expected);
    return Distance(arg, expected) <= tolerance;
}
