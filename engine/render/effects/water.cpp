/*
 * Draws a sea as a disc that follows the eye, with shader defines chosen from the public settings.
 * The enabled seas of a world are kept in order, and the last is the current one, which Shore asks
 * whether to draw.
 */
#include "engine/render/effects/water.h"

#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"
#include "engine/render/environment.h"
#include "engine/render/private/draw_list.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Water*>> enabledWaters;

}  // namespace

REFLECT(Water, Renderer) {
    FIELD_AS(Quality, "quality");
    FIELD_AS(BlendsEdges, "blendsEdges");
    FIELD_AS(ReflectsSky, "reflectsSky");
    FIELD_AS(Specular, "specular");
    FIELD_AS(Displacement, "displacement");
}

const Water* Water::Current() { return enabledWaters->empty() ? nullptr : enabledWaters->back(); }

void Water::OnEnable() {
    Renderer::OnEnable();
    enabledWaters->push_back(this);
}

void Water::OnDisable() {
    Renderer::OnDisable();
    std::erase(*enabledWaters, this);
}

Bounds Water::WorldBounds() const { return {GetTransform().Position(), SeaDisc().LocalBounds().extents}; }

void Water::Submit(DrawList& list) {
    std::string defines;
    // The levels add up, so High defines both names; the leading spaces keep them apart.
    if (Quality >= WaterQuality::Medium) defines += " MEDIUM";
    if (Quality >= WaterQuality::High) defines += " HIGH";
    if (ReflectsSky) defines += " REFLECTS_SKY";
    if (Specular) defines += " SPECULAR";
    if (Displacement) defines += " DISPLACEMENT";
    // Only the height comes from the object. Its rotation and scale are left out of the model
    // matrix below too, so they do not affect the disc.
    const Vector3 belowEye(list.Eye().x, GetTransform().Position().y, list.Eye().z);
    const Environment* environment = Environment::Current();
    const Material* material = environment && environment->Sea() ? environment->Sea() : SharedMaterial();
    list.Add({.geometry = &SeaDisc(), .material = material, .defines = std::move(defines)}, belowEye,
             {.model = Compose(belowEye, {}, Vector3(1))});
}

}  // namespace Engine
