#pragma once

#include "engine/core.h"
#include "engine/ui/text/text.h"
#include "framework/core/maths/math_utils.h"

/// Shows the frame rate in a text, twice a second.
class FPSScript final : public Component {
private:
    REFLECTED(FPSScript);
    void Update() override;

    static constexpr float Interval = 0.5f;

    Ref<Text> m_textMesh;
    std::string m_prefix = "Fps ";
    AverageValue m_fps{20};
    float m_delay = Interval;
};
