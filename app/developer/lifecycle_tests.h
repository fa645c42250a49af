#pragma once

#include "engine/core.h"

/// Writes a line to the log when it wakes and when it starts, to show the order of a component's life.
class LifecycleTestA : public Component {
protected:
    void Awake() override;
    void Start() override { OnStart(); }
    virtual void OnStart();

private:
    REFLECTED(LifecycleTestA);
};

/// Overrides the start of its base, running the base's first, and also tells when it is enabled.
class LifecycleTestB final : public LifecycleTestA {
private:
    REFLECTED(LifecycleTestB);
    void Awake() override;
    void OnEnable() override;
    void OnStart() override;
};

/// A routine that waits for a nested one, then counts two seconds of real time frame by frame.
class NestedRoutineTest final : public Component {
private:
    REFLECTED(NestedRoutineTest);
    void Start() override;
    Routine Run();
    Routine func1();
    Routine func2();
};
