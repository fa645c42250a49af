#pragma once

#include "engine/core.h"

/// Something for clips to drive and to call.
class TestPuppet final : public Component {
public:
    float alpha = 1;
    Color tint = Color::White;
    Vector2 offset;
    std::vector<std::string> cues;
    std::function<void()> onCue = [] {};

private:
    REFLECTED(TestPuppet);
    void Cue(std::string id);
};
