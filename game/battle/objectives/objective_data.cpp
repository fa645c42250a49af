#include "game/battle/objectives/objective_data.h"

#include <limits>

#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/motion/paths/weigh_point.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/motion/paths/weigh_point_group.h"
#include "framework/scripting/interaction/interaction_sequence.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/objectives/objective_markers.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/combat/damage/destructable_group.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/throwables/deflector_swipe.h"
#include "game/combat/throwables/throwable_projectile.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"
#include "game/items/property_values.h"
#include "game/items/ship_properties.h"
#include "game/progress/game_stats.h"

REFLECT(ObjectiveData, InteractionStateProvider) {
    FIELD_AS(PlayerPath, "PlayerPath");
    FIELD_AS(StartPoint, "StartPoint");
    FIELD_AS(LookAt, "LookAt");
    FIELD_AS(AimAt, "AimAt");
    FIELD_AS(IntroSequence, "IntroSequence");
    FIELD_AS(IntroCameras, "IntroCameras");
    FIELD_AS(EnemyPaths, "EnemyPaths");
    FIELD_AS(Objects, "Objects");
    FIELD_AS(KeyDestructables, "KeyDestructables");
    FIELD_AS(Objective, "Objective");
    FIELD_AS(CompleteFlow, "CompleteFlow");
    METHOD(PreBattle);
    METHOD(StartBattle);
    METHOD(EndOfBattle);
}

namespace {

Statistics* CurrentStats() { return TheGame::ObjectiveStats(); }

}  // namespace

InteractionStateProvider::StateList ObjectiveData::AvailableStates() {
    return SetAvailableStatesNamed({"Inactive", "PreBattle", "Battle", "PostBattle", "Complete"});
}

void ObjectiveData::Awake() {
    const StateList states = AvailableStates();
    if (!states.empty()) SetCurrentState(states.front());
    m_flow = GetComponent<Kestrune::BT::BehaviourTree>();
}

void ObjectiveData::OnDestroy() { Log::Info("Objective Data {0} Destroyed", GetGameObject().Name()); }

ObjectiveData* ObjectiveData::OwnerObjectiveData(const GameObject& object) {
    return object.GetComponentInParent<ObjectiveData>(Inactive::Include);
}

int ObjectiveData::CompareTo(const ObjectiveData& other) const {
    return GetGameObject().Name().compare(other.GetGameObject().Name());
}

void ObjectiveData::DeactiveateObjects() {
    for (const Ref<GameObject>& object : Objects) {
        if (object) object->SetActive(false);
    }
    for (const Ref<Destructable>& key : KeyDestructables) {
        if (key) key->SetInvulnerable(true);
    }
}

void ObjectiveData::ActiveateObjects() {
    for (const Ref<GameObject>& object : Objects) {
        if (object) object->SetActive(true);
    }
    for (const Ref<Destructable>& key : KeyDestructables) {
        if (key) key->SetInvulnerable(false);
    }
}

void ObjectiveData::Reset() {
    DeactiveateObjects();
    SetCurrentState(InteractionState::Named("Inactive"));
}

void ObjectiveData::PreBattle() { ChangeState(InteractionState::Named("PreBattle")); }
void ObjectiveData::StartBattle() { ChangeState(InteractionState::Named("Battle")); }
void ObjectiveData::EndOfBattle() { ChangeState(InteractionState::Named("PostBattle")); }

std::vector<Ref<IDestructable>> ObjectiveData::BuildDestructables() {
    std::vector<Ref<IDestructable>> list;
    if (Objective) list = Objective->Destructables();
    for (Destructable* own : GetComponentsInChildren<Destructable>()) {
        if (!own->Invulnerable() && !Contains(list, own)) list.emplace_back(own);
    }
    return list;
}

std::vector<Ref<IDestructable>> ObjectiveData::Destructables() {
    if (!m_destructables) m_destructables = BuildDestructables();
    return *m_destructables;
}

ValuesData ObjectiveData::CalculateValues(int difficulty_level) {
    if (m_valuesData) {
        m_totalEnemyHealth = m_enemyHealth = m_valuesData->Health;
        return *m_valuesData;
    }
    ValuesData values;
    if (Objective) values + Objective->CalculateValues(difficulty_level);
    for (auto* holder : GetComponentsInChildren<Kestrune::PropertyValueManager>()) {
        if (values.Objects && Contains(*values.Objects, &holder->GetGameObject())) continue;
        if (const Destructable* target = holder->GetComponent<Destructable>(); target && target->Invulnerable())
            continue;
        values.Update(*holder);
    }
    m_valuesData = values;
    m_totalEnemyHealth = m_enemyHealth = values.Health;
    return values;
}

void ObjectiveData::CreatePlayerPath() {
    DeletePlayerPath();
    GameObject& route = GameObject::Create("player_path", &GetTransform());
    auto& group = route.AddComponent<WeighPointGroup>();
    auto& follower = route.AddComponent<WeighPointFollow>();
    follower.SetPath(&group);
    PlayerPath = &follower;
}

void ObjectiveData::DeletePlayerPath() {
    if (PlayerPath) Destroy(&PlayerPath->GetGameObject());
    PlayerPath = nullptr;
}

void ObjectiveData::Initialise() {
    Ship* ship = ShipManager::Instance().PlayerShip();
    m_turret = ship ? ship->Turret() : nullptr;
    if (ship && PlayerPath) ship->SetPath(*PlayerPath);
    if (m_turret) {
        m_turret->Reset();
        if (LookAt) m_turret->FaceLookAt(LookAt->Position());
        if (Transform* aim = AimAt ? AimAt.Get() : LookAt.Get()) m_turret->AimAt(aim->Position());
    }
    ActiveateObjects();
    if (Objective) QuestManager::Instance().ActivateQuest(*Objective, true);
    // The quest's activation may have brought in its enemy ships, so the list is built after it.
    m_destructables = BuildDestructables();
    CalculateValues(0);
    for (const Ref<IDestructable>& destructable : *m_destructables) {
        destructable->OnDamaged.Add(this, &ObjectiveData::HandleOnDamaged);
        destructable->OnDestroyed.Add(this, &ObjectiveData::HandleOnDestroyed);
    }
    if (m_turret) m_turret->OnShotFired.Add(this, &ObjectiveData::HandleOnShotFired);
    m_deflector = DeflectorSwipe::Instance();
    if (m_deflector) m_deflector->OnSwipe.Add(this, &ObjectiveData::HandleOnSwipe);
    ThrowableProjectile::OnDeflection->Add(this, &ObjectiveData::HandleDeflection);

    m_providers.clear();
    if (Objective) {
        for (const Ref<QuestRequirement>& requirement : Objective->Requirements) {
            const auto* wanted = dynamic_cast<const RequirementInteractionState*>(requirement.Get());
            if (!wanted) continue;
            for (const Ref<InteractionStateProvider>& provider : wanted->Providers()) {
                if (!provider) continue;
                provider->OnStateChanged.Add(this, &ObjectiveData::HandleProviderStateChange);
                m_providers.push_back(provider);
            }
        }
    }
    LinkFlags();
}

void ObjectiveData::LinkFlags() {
    QuestManager& quests = QuestManager::Instance();
    quests.RegisterElementDataProvider<RequirementInteractionState>(*this);
    quests.RegisterElementDataProvider<RequirementDestroyDestructables>(*this);
    // Hits on the enemy ships mark the objective updated too, or a destroy-ships quest would never be looked at.
    quests.RegisterElementDataProvider<RequirementDestroyShips>(*this);

    std::vector<ObjectiveFlag*> flags = GetComponentsInChildren<ObjectiveFlag>(Inactive::Include);
    std::vector<Destructable*> targets;
    for (DestructableGroup* group : GetComponentsInChildren<DestructableGroup>(Inactive::Include)) {
        for (const Ref<Destructable>& member : group->Destructables()) {
            if (member) targets.push_back(member);
        }
    }
    for (Destructable* target : targets) {
        if (flags.empty()) break;
        const Vector3 at = target->GetTransform().Position();
        int best = 0;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (int i = 0; i < CountOf(flags); ++i) {
            const Vector3 d = flags[i]->GetTransform().Position() - at;
            const float distance = d.x * d.x + d.z * d.z;
            // Of equal distances the earlier flag wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        flags[best]->SetObjectiveDestructable(target);
        flags.erase(flags.begin() + best);
    }
}

void ObjectiveData::EndObjective() {
    if (m_turret) m_turret->OnShotFired.Remove(this, &ObjectiveData::HandleOnShotFired);
    if (m_deflector) m_deflector->OnSwipe.Remove(this, &ObjectiveData::HandleOnSwipe);
    ThrowableProjectile::OnDeflection->Remove(this, &ObjectiveData::HandleDeflection);
    if (m_destructables) {
        for (const Ref<IDestructable>& destructable : *m_destructables) {
            if (!destructable) continue;
            destructable->OnDamaged.Remove(this, &ObjectiveData::HandleOnDamaged);
            destructable->OnDestroyed.Remove(this, &ObjectiveData::HandleOnDestroyed);
        }
    }
    for (const Ref<InteractionStateProvider>& provider : m_providers) {
        if (provider) provider->OnStateChanged.Remove(this, &ObjectiveData::HandleProviderStateChange);
    }
    m_providers.clear();
    if (QuestManager::Available()) QuestManager::Instance().UnRegisterElementDataProvider(*this);
}

void ObjectiveData::HandleOnDamaged(IDestructable& destructable, float damage, Transform*) {
    m_enemyHealth -= damage;
    if (Statistics* stats = CurrentStats()) {
        stats->Damage.value += static_cast<int>(damage);
        stats->Shots.value += 1;
    }
    OnEnemyHit(destructable, damage);
    SetHasUpdated(true);
}

void ObjectiveData::HandleOnDestroyed(IDestructable& destructable, Transform*) {
    Statistics* stats = CurrentStats();
    if (stats) stats->Destruction.value += 1;
    if (const Kestrune::PropertyValueManager* holder = destructable.Properties(); holder && holder->PropertySet()) {
        // A copy: a handler may change the set.
        const std::vector<std::shared_ptr<Kestrune::PropertyValue>> values = holder->PropertySet()->Values();
        for (const std::shared_ptr<Kestrune::PropertyValue>& award : values) {
            if (!award || !award->Id || !award->Id->Award) continue;
            const int id = award->Hash();
            if (id == PropertyNames::c_award_gems && stats) {
                stats->PrimaryPiliged.value += static_cast<int>(award->Value);
            } else if (id == PropertyNames::c_award_coins && stats) {
                stats->SecondaryPiliged.value += EconomyData::AwardCoins(*award);
            } else if (id == PropertyNames::c_award_health) {
                Ship* ship = ShipManager::Instance().PlayerShip();
                const Kestrune::PropertyValue* health =
                    ship && ship->Properties() ? ship->Properties()->Health() : nullptr;
                // At most half of the ship's health.
                if (health && ship->GetDestructable()) {
                    ship->GetDestructable()->ApplyHealth(std::min(award->Value, 50.0f) * health->Value / 100);
                }
            }
            OnAward(destructable, *award);
        }
    }
    SetHasUpdated(true);
}

void ObjectiveData::HandleOnShotFired(Projectile&) {
    if (Statistics* stats = CurrentStats()) stats->Shots.maximum += 1;
}

void ObjectiveData::HandleOnSwipe(Projectile&, ISwipeTarget&) {
    if (Statistics* stats = CurrentStats()) stats->Thrown.maximum += 1;
}

void ObjectiveData::HandleDeflection(IThrowable&, GameObject&, Vector3) {
    if (Statistics* stats = CurrentStats()) stats->Thrown.value += 1;
    GameStats::AddDeflection();
}

BonusData ObjectiveData::CalculateBonuses(const Statistics& stats) const {
    BonusData bonus;
    bonus.PiligedPrimary = stats.PrimaryPiliged.value;
    bonus.PiligedSecondary = stats.SecondaryPiliged.value;
    bonus.Shots = stats.Shots.percentage();
    bonus.Throws = stats.Thrown.percentage();
    bonus.Damage = stats.Damage.percentage();
    bonus.Destruction = stats.Destruction.percentage();
    if (Objective) {
        const int duration = Objective->Duration > 0 ? Objective->Duration : 90;
        const TheGame* game = TheGame::Instance();
        const int elapsed = game ? static_cast<int>(game->ObjectiveTime()) : 0;
        bonus.Time = std::clamp(duration - elapsed, 0, 100);
    }
    return bonus;
}
