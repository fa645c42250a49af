#pragma once

#include "engine/core.h"

/// The lucky-dip wheel. It draws a weighted segment, then turns on real time through a whole number of turns plus
/// that segment's share, so that it comes to rest with the segment at the pointer, and holds still before it tells.
class LuckyDipSpinner final : public Component {
public:
    Event<int> OnSpinFinished;

    void Spin();
    /// A weighted random segment; 0 when the draw meets the total or every weight is 0.
    int GetSelection() const;

    bool Spinning() const { return m_spinning; }
    /// Seconds that the current spin turns for, before the rest.
    float DesiredDuration() const { return m_desiredDuration; }
    /// Degrees per second at the peak of the current spin.
    float Speed() const { return m_speed; }
    int Selection() const { return m_selection; }
    const std::vector<float>& SelectionWeights() const { return m_selectionWeights; }
    void SetSelectionWeights(std::vector<float> weights) { m_selectionWeights = std::move(weights); }

    /// Seconds that the wheel holds still on its segment before the result is raised.
    static constexpr float RestTime = 1.5f;

private:
    REFLECTED(LuckyDipSpinner);
    void Check(ContentCheck& check) const override;
    void Update() override;

    Ref<Transform> m_spinner;
    float m_spinSpeed = 180;   ///< Nominal degrees per second.
    float m_spinDuration = 4;  ///< Nominal seconds.
    std::vector<float> m_selectionWeights;
    // Kept set once spun: the wheel then reports again each frame after its rest, and the state that started it
    // has left by then.
    bool m_spinning = false;
    float m_speed = 0;
    float m_timer = 0;
    int m_selection = 0;
    float m_desiredDuration = 0;
};
