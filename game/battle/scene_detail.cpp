/*
 * Small scene components that each work alone: switching model detail, capping shader detail,
 * merging static meshes, keeping a horizon level and flying a gull. Most act once or on request,
 * while the horizon and the gull move their transforms on every update.
 */
#include "game/battle/scene_detail.h"

#include <cmath>
#include <numbers>

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

REFLECT(LODManager::LODData) { FIELD(Models); }

REFLECT(LODManager, Component) {
    FIELD(Lods);
    PROPERTY(LOD);
}

REFLECT(ShaderLODSettings::ShaderInstance) {
    FIELD(shader);
    FIELD(desiredLOD);
}

REFLECT(ShaderLODSettings, Component) {
    FIELD(m_instances);
    METHOD(UpdateShaders);
}

REFLECT(RuntimeStaticBatch, Component) {}

REFLECT(Horizon, Component) { FIELD(m_camera); }

REFLECT(Seagull, Component) {
    FIELD(m_birdRoot);
    FIELD(m_flightRadius);
    FIELD(m_variationRadius);
    FIELD(m_loopDuration);
    FIELD(m_variationDuration);
    FIELD(m_heightVariation);
    FIELD(m_heightDuration);
    FIELD(m_maxRoll);
}

// Empty entries are skipped, so a level may have gaps in its list.
void LODManager::LODData::SetActive(bool mode) {
    for (GameObject* model : Models)
        if (model) model->SetActive(mode);
}

void LODManager::SetLOD(int level) {
    m_lod = level;
    // Levels are switched in list order, so a model listed under two levels ends up in the state
    // of the later one.
    for (int i = 0; i < static_cast<int>(Lods.size()); ++i) Lods[i].SetActive(i == level);
}

void ShaderLODSettings::Start() { UpdateShaders(); }

void ShaderLODSettings::UpdateShaders() {
    for (const ShaderInstance& instance : m_instances)
        if (instance.shader) instance.shader->SetMaximumLod(static_cast<int>(instance.desiredLOD));
}

void RuntimeStaticBatch::Awake() { CombineStaticMeshes(GetGameObject()); }

void Horizon::Update() {
    if (!m_camera) return;
    Vector3 forward = m_camera->GetTransform().Forward();
    forward.y = 0;
    // A camera looking straight up or down leaves no horizontal direction to normalise, so the
    // last rotation stays. Otherwise a forward of (0, -0.6, 0.8) becomes (0, 0, 1).
    if (Length(forward) <= 0) return;
    GetTransform().SetRotation(LookRotation(Normalized(forward)));
}

void Seagull::Start() {
    // One factor stretches all three durations, which keeps their ratios while gulls differ in
    // pace.
    const float factor = Random().Range(1.05f, 1.5f);
    m_loopDuration *= factor;
    m_variationDuration *= factor;
    m_heightDuration *= factor;
    if (m_birdRoot) m_defaultY = m_birdRoot->LocalPosition().y;
    // From here on the durations are rates, so they must not start at zero and this must run only
    // once. A loop of 5 seconds with a factor of 1.2 takes 6 and is stored as 1/6.
    m_loopDuration = 1 / m_loopDuration;
    m_variationDuration = 1 / m_variationDuration;
    m_heightDuration = 1 / m_heightDuration;
    // A random head start keeps gulls with the same settings from flying in step.
    m_time += Random().Range(0.0f, 10.0f);
}

void Seagull::Update() {
    if (Time::DeltaTime() <= 0 || !m_birdRoot) return;
    const float a = m_time * 2 * std::numbers::pi_v<float>;
    // The main circle and the slower drift add up, so with the default radii the bird stays
    // between 11 and 19 units from its anchor, measured on the flat.
    Vector3 p{std::cos(m_loopDuration * a) * m_flightRadius, 0, std::sin(m_loopDuration * a) * m_flightRadius};
    p += Vector3{std::cos(m_variationDuration * a) * m_variationRadius, 0,
                 std::sin(m_variationDuration * a) * m_variationRadius};
    p.y = m_defaultY + std::sin(m_heightDuration * a) * m_heightVariation;
    const Vector3 before = m_birdRoot->Position();
    m_birdRoot->SetLocalPosition(p);
    // Both positions are taken in world space within this update, so the heading follows the
    // bird's own step. Without movement there is no heading, and the old rotation stays.
    const Vector3 movement = m_birdRoot->Position() - before;
    if (Length(movement) > 0) {
        // Swings between 0 and twice `m_maxRoll`, which is 0 to 60 degrees by default.
        const float roll = m_maxRoll + std::cos(m_heightDuration * a) * m_maxRoll;
        m_birdRoot->SetRotation(LookRotation(Normalized(movement)) * AngleAxis(roll, Axis::Forward));
    }
    m_time += Time::DeltaTime();
}
