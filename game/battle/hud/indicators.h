#pragma once

#include <array>

#include "engine/core.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/cached_behaviour.h"
#include "framework/core/pools/instance_pool.h"

class Destructable;
class IDestructable;
class GameObjectGroups;
class Indicator;
class InteractionState;
class InteractionStateProvider;
class ObjectiveData;
class Ship;
namespace Kestrune {
class PropertyValueManager;
}

/// What an object worth pointing at is. Each name is also the name of the badge's object group for that kind.
enum class InterestItemType { danger, ammo, gold, health, ship, objective, silent };
REFLECT_ENUM(InterestItemType, danger, ammo, gold, health, ship, objective, silent);

/// Marks an object that the off-screen badges may point at: its kind, whether it is still a target, and where it is
/// on the screen this frame.
class InterestItem final : public CachedBehaviour {
public:
    Event<InterestItem&> OnActiveChanged;

    InterestItemType ItemType = InterestItemType::danger;
    Ref<Kestrune::PropertyValueManager> properties;
    Ref<Destructable> destructable;
    /// Squared horizontal distance to the player ship, as the layer measured it this frame.
    float distance = 0;
    Ref<InteractionStateProvider> provider;
    /// The badge that points at it, if any.
    Ref<::Indicator> indicator;

    bool Active() const { return m_active; }
    /// Tells the listeners, even when it does not change.
    void SetActive(bool active);
    /// Window x and y and the depth before the camera; a depth of 0 or less when it is not to be shown this frame.
    Vector3 ScreenPosition() const { return m_screenPosition; }
    void SetScreenPosition(const Vector3& position) { m_screenPosition = position; }

private:
    REFLECTED(InterestItem);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void HandleDestroyed(IDestructable&, Transform*) { SetActive(false); }
    void HandleStateChanged(InteractionState* state);
    void HandleCreateShip(Ship* ship);
    void HandleRemoveShip(Ship* ship);

    bool m_active = false;
    Ref<Ship> m_playerShip;
    Vector3 m_screenPosition{0, 0, -1};
};

/// The layer of off-screen badges: it ranks the current objective's interest items by their distance to the player
/// ship and gives the nearest of each kind a badge, as long as they lie outside the middle of the view.
class Indicators final : public Component {
public:
    static constexpr int PoolSize = 10;

    RectTransform* Bounds() const { return m_bounds; }
    void Initialise(const ObjectiveData& objective);
    /// Takes every badge back.
    void Stop();
    /// The item's badge, or a new one.
    Indicator& Track(InterestItem& item);
    void ReturnIndicator(InterestItem& item);
    /// The active items, nearest first as of the last frame.
    const std::vector<Ref<InterestItem>>& Items() const { return m_items; }
    /// Puts a faded badge back in the pool, through its item when that is still there.
    void ReturnBadge(Indicator& badge);
    /// A window point for a badge reaching `reach` pixels from it, moved up or down, towards the middle of the screen,
    /// until the badge covers none of the HUD's own bars and gauges.
    Vector2 ClearOfPanels(Vector2 point, const Vector2& reach) const;

private:
    REFLECTED(Indicators);
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void HandleItemChanged(InterestItem& item);
    void FadeOut(InterestItem& item);

    Ref<Indicator> m_indicatorPrefab;
    Ref<RectTransform> m_bounds;
    std::vector<Ref<RectTransform>> m_keepClear;  ///< The HUD's bars and gauges, which a badge never covers.
    std::unique_ptr<InstancePool<Indicator>> m_pool;
    std::vector<Ref<InterestItem>> m_allItems;
    std::vector<Ref<InterestItem>> m_items;
    bool m_active = false;
    std::array<int, 10> m_numIndicatorsPerType{};
    float m_innerBand = 0.25f;  ///< Of half the screen's width: nearer the middle than this, no badge.
    float m_outerBand = 0.5f;   ///< Between the two bands a badge stays as it is.
};

/// A badge at the screen's edge whose arrow points at an interest item; it fades in, follows and fades out.
class Indicator final : public Component {
public:
    void Track(InterestItem& item, Indicators& layer);
    void StopTracking() { m_show = false; }
    void SetMode(InterestItemType type);
    InterestItem* Item() const { return m_item; }
    bool FadingIn() const { return m_show; }
    float Opacity() const { return m_alpha; }
    /// The arrow's angle about the view axis that it turns towards, in degrees.
    float TargetRotation() const { return m_rotation; }
    /// The window point that it last worked out.
    Vector2 ScreenPoint() const { return m_screenPos; }
    bool OnScreen() const { return m_onScreen; }

private:
    REFLECTED(Indicator);
    void Awake() override;
    void LateUpdate() override;
    void UpdateScreenPoint();

    Ref<GameObjectGroups> m_groups;
    Ref<RectTransform> m_arrow;
    Ref<CanvasGroup> m_canvasGroup;
    Ref<RectTransform> m_shotHint;
    Ref<Indicators> m_indicatorsManager;
    float m_rotation = 0;
    bool m_show = false;
    float m_alpha = 0;
    Ref<InterestItem> m_item;
    Ref<RectTransform> m_rect;
    bool m_onScreen = false;
    Vector2 m_velocity;
    Vector2 m_screenPos;
};
