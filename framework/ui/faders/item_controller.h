#pragma once

#include "framework/core/cached_behaviour.h"

namespace Kestrune {

/// The role of a fader, or of a screen that acts as one, which flows show and hide by name.
class IFadeController {
public:
    virtual ~IFadeController() = default;

    virtual void Hide() = 0;
    virtual void HideImmediate() = 0;
    virtual void Show() = 0;
    virtual const std::string& name() const = 0;
};

/// Moves a value between 0, which is hidden, and 1, which is shown, for as long as its object is active.
class ItemController : public CachedBehaviour, public IFadeController {
public:
    enum class ItemMode { Show, Hide };

    /// Once for each `Show` or `Hide` that had something to do, and for every immediate call.
    Event<ItemController&> OnFinished;

    void Show() override;
    void Hide() override;
    void ShowImmediate();
    void HideImmediate() final;
    const std::string& name() const final { return Name(); }

    float Value() const { return m_value; }
    /// Leaves the mode as it is.
    void SetValue(float value) { m_value = Clamp01(value); }
    ItemMode Mode() const { return m_mode; }
    bool Finished() const { return m_mode == ItemMode::Show ? m_value >= 1 : m_value <= 0; }

private:
    REFLECTED(ItemController);
    void Update() override;
    void DeactivateIfHidden();

    bool m_disableOnHide = false;
    float m_duration = 0.2f;      ///< Seconds from one end to the other.
    bool m_useLocalTimer = true;  ///< Runs on while the game is paused.
    ItemMode m_mode = ItemMode::Hide;
    float m_value = 0;
    bool m_modeChange = false;  ///< `OnFinished` is still owed.
};
REFLECT_ENUM(ItemController::ItemMode, Show, Hide);

}  // namespace Kestrune
