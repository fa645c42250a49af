/*
 * Leads the player to things of interest at or beyond the sides of the view by badges with arrows.
 * While active, the layer sorts the current objective's active items by distance from the player
 * ship, gives pooled badges to the nearest of each type and tells the others to fade. Items
 * announce changes of activity through an event, which keeps the layer's list current between
 * frames. A badge finds its own place, angle and opacity in its late update, and hands itself back
 * once it is transparent. Item and badge refer to each other, so a returned badge must also be
 * cleared from its item. Tracking needs Initialise to fill the list, and Stop ends it.
 */
#include "game/battle/hud/indicators.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/time_manager.h"
#include "framework/scripting/interaction/interaction_state_provider.h"
#include "game/battle/objectives/objective_data.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/property_values.h"

REFLECT(InterestItem, CachedBehaviour) {
    FIELD_AS(ItemType, "ItemType");
    PROPERTY(Active);
}

REFLECT(Indicators, Component) {
    FIELD(m_indicatorPrefab);
    FIELD(m_bounds);
    FIELD(m_keepClear);
    // Both bands are fractions of half the screen's width, measured from the middle. The inner one
    // must be the smaller, or no dead band lies between them.
    FIELD(m_innerBand);
    FIELD(m_outerBand);
}

REFLECT(Indicator, Component) {
    FIELD(m_groups);
    FIELD(m_arrow);
    FIELD(m_canvasGroup);
    FIELD(m_shotHint);
}

namespace {

/// Squared, on the sea's plane.
float HorizontalDistanceSquared(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.z * d.z;
}

}  // namespace

// Interest items

void InterestItem::SetActive(bool active) {
    // Stored before the event is raised, because the listeners read Active(). The event goes out
    // even when the value is unchanged, so listeners must bear repeats.
    m_active = active;
    OnActiveChanged(*this);
}

void InterestItem::Awake() {
    destructable = GetComponentInParent<Destructable>(Inactive::Include);
    if (destructable) destructable->OnDestroyed.Add(this, &InterestItem::HandleDestroyed);
    properties = GetComponentInParent<Kestrune::PropertyValueManager>(Inactive::Include);
    provider = GetComponentInParent<InteractionStateProvider>(Inactive::Include);
    // Without a provider nothing would ever switch the item on, so it starts active. With one, the
    // current state is applied by hand, since the event reports only later changes.
    if (!provider) return SetActive(true);
    provider->OnStateChanged.Add(this, &InterestItem::HandleStateChanged);
    HandleStateChanged(provider->CurrentState());
}

void InterestItem::HandleStateChanged(InteractionState* state) {
    SetActive(state != InteractionState::Named("inactive") && state != InteractionState::Named("destroyed"));
}

void InterestItem::Start() {
    ShipManager& fleet = ShipManager::Instance();
    m_playerShip = fleet.PlayerShip();
    fleet.OnCreateShip.Add(this, &InterestItem::HandleCreateShip);
    fleet.OnRemoveShip.Add(this, &InterestItem::HandleRemoveShip);
}

void InterestItem::OnDestroy() {
    // The fleet outlives the level, so it must not call a destroyed item.
    if (ShipManager::Available()) {
        ShipManager::Instance().OnCreateShip.RemoveAll(this);
        ShipManager::Instance().OnRemoveShip.RemoveAll(this);
    }
    if (destructable) destructable->OnDestroyed.RemoveAll(this);
    if (provider) provider->OnStateChanged.RemoveAll(this);
}

void InterestItem::HandleCreateShip(Ship* ship) {
    if (ship && ship == ShipManager::Instance().PlayerShip()) m_playerShip = ship;
}

void InterestItem::HandleRemoveShip(Ship* ship) {
    // Compared with the item's own reference rather than the fleet's player ship, so it does not
    // matter whether the fleet has already let go of that ship.
    if (ship && ship == m_playerShip.Get()) m_playerShip = nullptr;
}

void InterestItem::Update() {
    // A z of -1 marks "no position this frame"; the badge tests for z above 0 and otherwise
    // projects the item itself.
    m_screenPosition = {0, 0, -1};
    const Camera* camera = Camera::Main();
    if (!m_playerShip || !camera || !m_active) return;
    if (&GetGameObject() == &m_playerShip->GetGameObject()) return;
    const Vector3 position = GetTransform().Position();
    // Depth is counted from the ship along the camera's view, not from the camera. With a shot
    // distance of 1000, an item 1200 ahead keeps the marker.
    const float depth = Dot(camera->GetTransform().Forward(), position - m_playerShip->GetTransform().Position());
    if (depth > 0 && depth <= m_playerShip->MaxShotDistance()) m_screenPosition = camera->WorldToScreenPoint(position);
}

// The layer

void Indicators::Start() {
    m_pool = std::make_unique<InstancePool<Indicator>>(*m_indicatorPrefab, PoolSize, &m_bounds->GetTransform());
}

void Indicators::OnDestroy() {
    for (const Ref<InterestItem>& item : m_allItems) {
        if (item) item->OnActiveChanged.RemoveAll(this);
    }
}

void Indicators::Initialise(const ObjectiveData& objective) {
    // Unsubscribes from the previous objective's items before their list is cleared; otherwise
    // starting the same objective again would subscribe to each item twice.
    Stop();
    m_allItems.clear();
    for (InterestItem* item : objective.GetComponentsInChildren<InterestItem>()) m_allItems.emplace_back(item);
    m_active = true;
    m_items.clear();
    for (const Ref<InterestItem>& item : m_allItems) {
        if (item->Active()) m_items.push_back(item);
        item->OnActiveChanged.Add(this, &Indicators::HandleItemChanged);
    }
}

void Indicators::HandleItemChanged(InterestItem& item) {
    if (item.Active()) {
        // An item may announce itself active twice, and a second entry would count twice towards
        // the limit for its type.
        if (!Contains(m_items, &item)) m_items.emplace_back(&item);
        return;
    }
    if (item.indicator) item.indicator->StopTracking();
    RemoveFirst(m_items, &item);
}

void Indicators::Stop() {
    // Stopped, it tracks nothing until the next objective: else a badge taken in the frames between a battle's end and
    // the next start would point at a ship of the last one, and stay while the ship is in plain view.
    m_active = false;
    m_items.clear();
    for (const Ref<InterestItem>& item : m_allItems) {
        if (!item) continue;
        // Returned at once instead of faded. An item without a badge is passed over, so stopping
        // twice does no harm.
        ReturnIndicator(*item);
        item->OnActiveChanged.RemoveAll(this);
    }
}

Indicator& Indicators::Track(InterestItem& item) {
    // Called every frame for a tracked item, so an existing badge is left alone; setting it up
    // again would put its opacity back to 0 each time.
    if (item.indicator) return *item.indicator;
    Indicator& badge = m_pool->GetInstance(&m_bounds->GetTransform());
    badge.Track(item, *this);
    badge.SetMode(item.ItemType);
    badge.GetTransform().SetLocalScale(Vector3(1));
    item.indicator = &badge;
    return badge;
}

void Indicators::ReturnIndicator(InterestItem& item) {
    if (!item.indicator) return;
    m_pool->ReturnInstance(*item.indicator);
    item.indicator = nullptr;
}

void Indicators::ReturnBadge(Indicator& badge) {
    // The item's link is cleared only if it still points to this badge. If the item is gone or
    // holds another badge, just this one goes back to the pool.
    if (InterestItem* item = badge.Item(); item && item->indicator.Get() == &badge) return ReturnIndicator(*item);
    m_pool->ReturnInstance(badge);
}

Vector2 Indicators::ClearOfPanels(Vector2 point, const Vector2& reach) const {
    const float middle = static_cast<float>(Screen::Height()) * 0.5f;
    // Twice over, in case a move out of one panel lands in another that stands above or below it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Ref<RectTransform>& panel : m_keepClear) {
            if (!panel || !panel->GetGameObject().ActiveInHierarchy()) continue;
            const Rect covered = panel->ScreenRect();
            // The panel is grown by half the badge's size, so testing the badge's centre is enough
            // to keep its edges clear too.
            const Vector2 low = covered.Min() - reach;
            const Vector2 high = covered.Max() + reach;
            if (point.x <= low.x || point.x >= high.x || point.y <= low.y || point.y >= high.y) continue;
            // Moves only vertically, towards the middle of the screen. On a screen 1080 high, a
            // panel from 900 to 1080 with a reach of 40 sends a point at 1000 down to 860. A point
            // exactly on the grown edge counts as clear, so the second pass leaves it there.
            point.y = covered.Center().y > middle ? low.y : high.y;
        }
    }
    return point;
}

void Indicators::FadeOut(InterestItem& item) {
    if (item.indicator) item.indicator->StopTracking();
}

void Indicators::Update() {
    if (!m_active) return;
    const Ship* ship = ShipManager::Instance().PlayerShip();
    const Camera* camera = Camera::Main();
    if (!ship || !camera) return;
    const float range = 0.8f * ship->MaxShotDistance();
    // Squared to match the items' squared distances, which saves a root per item: a shot distance
    // of 1000 gives a range of 800 and a limit of 640000.
    const float limit = range * range;
    m_numIndicatorsPerType.fill(0);

    // Destroyed items must go before the loop and the sort below, which use every entry unchecked.
    std::erase(m_items, nullptr);
    const Vector3 shipPosition = ship->GetTransform().Position();
    for (const Ref<InterestItem>& item : m_items) {
        item->distance = HorizontalDistanceSquared(shipPosition, item->GetTransform().Position());
    }
    // Nearest first, because the limit per type is handed out in list order. Being stable, the
    // sort keeps equally distant items from trading places between frames.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Ref<InterestItem>& a, const Ref<InterestItem>& b) { return a->distance < b->distance; });

    // The middle of the screen in whole pixels, rounded down.
    const float halfWidth = static_cast<float>(Screen::Width() / 2);
    const float halfHeight = static_cast<float>(Screen::Height() / 2);
    // A copy: tracking and fading may change the list.
    const std::vector<Ref<InterestItem>> items = m_items;
    for (const Ref<InterestItem>& item : items) {
        if (!item) continue;
        const int kind = static_cast<int>(item->ItemType);
        // Passes while the count is 0 or 1, so at most two items of a type are tracked in a frame.
        // Only the tracking branch below raises the count.
        if (m_numIndicatorsPerType[kind] > 1 || item->ItemType == InterestItemType::silent) {
            FadeOut(*item);
            continue;
        }
        // Offset from the middle of the screen. With a half width of 960 and bands of 0.8 and 0.9,
        // an item in front fades below 768, keeps its state up to 864 and can gain a badge beyond.
        // The gap stops a badge flickering when its target hovers at one threshold. Ships are
        // tracked at any distance, other types only within the limit.
        const Vector3 d =
            camera->WorldToScreenPoint(item->GetTransform().Position()) - Vector3(halfWidth, halfHeight, 0);
        // NOLINTNEXTLINE(bugprone-branch-clone): near the middle and far off, a badge fades for different reasons.
        if (d.z > 0 && std::abs(d.x) < halfWidth * m_innerBand) {
            FadeOut(*item);
        } else if (std::abs(d.x) <= halfWidth * m_outerBand) {
            // The dead band: the badge stays as it is.
        } else if (item->distance < limit || item->ItemType == InterestItemType::ship) {
            Track(*item);
            ++m_numIndicatorsPerType[kind];
        } else {
            FadeOut(*item);
        }
    }
}

// The badge

void Indicator::Awake() { m_rect = GetComponent<RectTransform>(); }

void Indicator::Track(InterestItem& item, Indicators& layer) {
    m_item = &item;
    m_indicatorsManager = &layer;
    GetGameObject().SetActive(true);
    m_alpha = 0;
    m_show = true;
}

void Indicator::SetMode(InterestItemType type) {
    // The groups are chosen by the enumerator's name, so renaming an enumerator means renaming its
    // group as well.
    if (m_groups) m_groups->SetCurrentGroupName(EnumName(type));
}

void Indicator::UpdateScreenPoint() {
    const Ship* ship = ShipManager::Instance().PlayerShip();
    const Camera* camera = Camera::Main();
    if (!m_item || !ship || !camera) {
        // With nothing to follow, the last screen point is kept and the badge fades out where it
        // stands.
        m_show = false;
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    const Transform& view = camera->GetTransform();
    Vector3 forward = view.Forward();
    // Flattened to the sea's plane, so neither the camera's tilt nor the item's height decides
    // what is ahead of the ship.
    forward.y = 0;
    forward = Normalized(forward);
    const Vector3 shipPosition = ship->GetTransform().Position();
    const Vector3 itemPosition = m_item->GetTransform().Position();
    const Vector3 toItem = itemPosition - shipPosition;
    m_onScreen = false;
    Vector2 point = m_screenPos;
    // Behind the ship a projected position would mislead, so only the side counts: the arrow
    // points right at 0 degrees or left at 180, from that edge of the screen.
    if (Dot(toItem, forward) < 0) {
        const bool right = Dot(toItem, view.Right()) > 0;
        m_rotation = right ? 0 : 180;
        point.x = right ? width : 0;
    } else {
        const Vector3 shown =
            m_item->ScreenPosition().z > 0 ? m_item->ScreenPosition() : camera->WorldToScreenPoint(itemPosition);
        if (shown.x < 0) {
            m_rotation = 180;
        } else if (shown.x > width) {
            m_rotation = 0;
        } else {
            m_onScreen = true;
        }
        point = {Clamp(shown.x, 0.0f, width), shown.y};
    }
    if (!m_onScreen) {
        const float along = std::sqrt(HorizontalDistanceSquared(shipPosition, itemPosition));
        // Off to the side, the height is that of a point equally far straight ahead of the ship,
        // so distant items sit higher or lower just as they would in view.
        point.y = camera->WorldToScreenPoint(shipPosition + forward * along).y;
    }
    m_screenPos = point;
}

void Indicator::LateUpdate() {
    if (!m_indicatorsManager) return;
    UpdateScreenPoint();
    const float width = static_cast<float>(Screen::Width());
    Vector2 point = m_screenPos;
    // The target's real x is kept for the arrow, as the clamp holds the badge between 192 and 1728
    // on a screen 1920 wide.
    const float unclamped = point.x;
    point.x = Clamp(point.x, width * 0.1f, width * 0.9f);
    if (m_onScreen) point.y += 150;  // The badge floats above its target.
    const RectTransform* reach = m_arrow ? m_arrow.Get() : m_rect.Get();
    if (reach) point = m_indicatorsManager->ClearOfPanels(point, reach->ScreenRect().Size() * 0.5f);
    // An arrow on screen points from where the badge ended up to the target beneath.
    if (m_onScreen) m_rotation = std::atan2(m_screenPos.y - point.y, unclamped - point.x) * RadToDeg;
    if (RectTransform* bounds = m_indicatorsManager->Bounds()) {
        if (const std::optional<Vector2> local = bounds->ScreenToLocal(point); local && m_rect) {
            const Vector2 current = m_rect->AnchoredPosition();
            // 250000 is 500 squared. A longer way, such as that of a reused badge from its old
            // place, is jumped, and the velocity is cleared so that the smoothing does not carry
            // on the old motion.
            if (SquaredLength(current - *local) > 250000) {
                m_rect->SetAnchoredPosition(*local);
                m_velocity = {};
            } else {
                m_rect->SetAnchoredPosition(SmoothDamp(current, *local, m_velocity, 0.5f, Time::DeltaTime()));
            }
        }
    }
    if (m_arrow) {
        const Quaternion wanted = AngleAxis(m_rotation, Axis::Forward);
        // Closes a tenth of the remaining angle per frame: 90 degrees off becomes 81, then 72.9.
        m_arrow->GetTransform().SetLocalRotation(Slerp(m_arrow->GetTransform().LocalRotation(), wanted, 0.1f));
    }
    const float step = TimeManager::deltaTime();
    m_alpha += m_show ? step : -step;
    m_alpha = Clamp01(m_alpha);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(m_alpha);
    // Runs after the opacity is applied, so the badge leaves only when fully transparent. A new
    // badge also starts at 0, but its show flag keeps it from being returned.
    if (!m_show && m_alpha <= 0) m_indicatorsManager->ReturnBadge(*this);
}
