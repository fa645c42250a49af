#pragma once

#include "engine/core.h"
#include "engine/ui/canvas_group.h"

/// Fades a canvas group away: some time after it was shown, or for as long as the pointer is held.
class AutoHide final : public Component {
public:
    enum class HideMode { DelayedHide, ButtonDown };

    void Show();
    void Hide();

private:
    REFLECTED(AutoHide);
    void Update() override;
    void FadeTowards(float alpha);

    HideMode m_mode = HideMode::DelayedHide;
    float m_autoHideTime = 0;
    Ref<CanvasGroup> m_canvasGroup;
    float m_fadeSpeed = 1;  ///< Seconds for a whole fade.
    float m_timer = 0;
};
REFLECT_ENUM(AutoHide::HideMode, DelayedHide, ButtonDown);

/// Shows its objects in turn, on real time.
class AutoToggleUI final : public Component {
public:
    int Index() const { return m_index; }
    void SetIndex(int index);

private:
    REFLECTED(AutoToggleUI);
    void Update() override;

    float m_duration = 3;  ///< Seconds for each.
    float m_stagger = 0;   ///< Seconds by which it runs ahead of others.
    std::vector<Ref<GameObject>> m_objects;
    int m_index = -1;
};

/// Deactivates its object a while after each activation.
class DisableTimer final : public Component {
public:
    void SetDisableAfter(float seconds) { m_disabeAfter = seconds; }

private:
    REFLECTED(DisableTimer);
    void OnEnable() override { m_timer = 0; }
    void Update() override;

    float m_disabeAfter = 3;
    float m_timer = 0;
};
