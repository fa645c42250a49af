#pragma once

#include <map>

#include "engine/scene/scene.h"
#include "tests/support/world_test.h"

struct IMarked {
    virtual ~IMarked() = default;
};

/// Writes each of its hooks into the trace as "name.Hook", and then runs what the test has attached to that entry.
class Probe : public Component, public IMarked {
public:
    Ref<Probe> other;
    Ref<Asset> asset;

    void Note(const std::string& hook);

private:
    REFLECTED(Probe);
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

/// A probe that also notes its updates.
class Ticker : public Probe {
    REFLECTED(Ticker);
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
};

class EarlyTicker final : public Ticker {
    REFLECTED(EarlyTicker);
};

class ProbeTest : public WorldTest {
public:
    static void Trace(const std::string& entry);

protected:
    ~ProbeTest() override;

    /// The entries since the last call, joined by blanks.
    static std::string TakeTrace();
    /// Runs once, right after that entry is traced.
    static void When(const std::string& entry, std::function<void()> action);
    static GameObject& Named(std::string_view path) { return Require(Scenes::Active().Find(path)); }
};
