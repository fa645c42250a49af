/*
 * Makes a model flash when it is hit, by writing a summed colour into its materials on each update
 * while a flash runs. A damage or destruction event starts a flash in one of the slots, and Update
 * adds up the running ones, advancing their timers as it reads them. Hits do nothing until
 * materials are registered, which MaterialInstances does after giving the model private copies.
 */
#include "game/combat/damage/hit_flash.h"

#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/time_manager.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"

REFLECT(HitFlashProperties, Asset) {
    FIELD(curve);
    FIELD(duration);
    FIELD(color);
    FIELD(strength);
}

REFLECT(HitFlash, Component) { FIELD(m_defaultProperties); }

Color HitFlash::HitInstance::color() {
    // Update reads only active slots, whose timer is below the duration, so the duration is above
    // 0 here. The timer moves on after the colour is taken, so a new flash shows the very start of
    // its curve.
    const float t = Clamp01(timer / properties->duration);
    const Color flash = properties->color * properties->strength * properties->curve.Evaluate(t) * strength;
    timer += TimeManager::deltaTime();
    return flash;
}

void HitFlash::Awake() {
    if (auto* destructable = GetComponent<Destructable>()) {
        destructable->OnDamaged.Add(this, &HitFlash::HandleDamaged);
        destructable->OnDestroyed.Add(this, &HitFlash::HandleDestroyed);
    }
}

void HitFlash::HandleDamaged(IDestructable&, float damage, Transform* damagedBy) {
    // The flash is as strong as the share of the shot's own damage that landed: 10 from a shot of
    // 40 gives 0.25. Damage without a projectile flashes in full.
    const Projectile* projectile = damagedBy ? damagedBy->GetComponent<Projectile>() : nullptr;
    // A shot of no damage gives an infinite ratio, which the clamp makes a full flash.
    Hit(projectile ? Clamp01(damage / projectile->Damage()) : 1);
}

void HitFlash::Hit(HitFlashProperties* properties, float strength) {
    if (!properties || m_materials.empty()) return;
    // The slot with the longest timer wins, the first on a tie: as timers stop when a flash ends, that is always the
    // first slot, which the look of repeated hits relies on.
    HitInstance* chosen = &m_instances[0];
    for (HitInstance& instance : m_instances) {
        if (instance.timer > chosen->timer) chosen = &instance;
    }
    chosen->timer = 0;
    chosen->properties = properties;
    chosen->strength = strength;
    m_active = true;
}

void HitFlash::RegisterMaterials(const std::vector<Material*>& materials) {
    m_materials.assign(materials.begin(), materials.end());
}

void HitFlash::Update() {
    if (!m_active) return;
    Color sum(0, 0, 0, 1);
    // Raised again below by any running slot. When the last flash has ended, this pass still runs
    // once and writes the bare black sum, which clears the colour before updates go idle.
    m_active = false;
    for (HitInstance& instance : m_instances) {
        if (!instance.active()) continue;
        sum = sum + instance.color();
        m_active = true;
    }
    for (Material* material : m_materials) {
        if (material) material->SetColor("_HitFlash", sum);
    }
}

void MaterialInstances::UpdateMeshRendererMaterials(GameObject& model) {
    for (MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        Material* shared = renderer->SharedMaterial();
        // A renderer that already carries a copy is passed over, so repeated calls do not copy
        // copies.
        if (!shared || Contains(Instances, shared)) continue;
        // The lookup adds an empty entry for a new material, filled just below. Renderers that
        // shared a material therefore go on sharing one copy.
        Ref<Material>& copy = Lut[shared];
        if (!copy) copy = &CopyAsset(*shared);
        renderer->SetSharedMaterial(copy);
        if (!Contains(Instances, copy)) Instances.push_back(copy);
    }
    if (auto* flash = model.GetComponent<HitFlash>()) {
        std::vector<Material*> flashable;
        for (Material* copy : Instances) {
            if (copy && copy->HasProperty("_HitFlash")) flashable.push_back(copy);
        }
        flash->RegisterMaterials(flashable);
    }
}

void MaterialInstances::Clear() {
    for (Material* copy : Instances) DestroyAsset(copy);
    Instances.clear();
    Lut.clear();
}
