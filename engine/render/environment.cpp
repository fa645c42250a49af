/*
 * Keeps the enabled environments of a world in the order in which they were enabled and gives out
 * the last one. When that one is disabled, the one enabled before it holds again, with its own
 * daylight, sky and sea.
 */
#include "engine/render/environment.h"

#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Environment*>> enabledEnvironments;

}  // namespace

REFLECT(Daylight) {
    FIELD(sunHeading);
    FIELD(sunElevation);
    FIELD(sun);
    FIELD(skyLight);
    FIELD(groundLight);
    FIELD(fogStart);
    FIELD(fogEnd);
}

REFLECT(Environment, Component) {
    FIELD_AS(m_daylight, "daylight");
    FIELD_AS(m_sky, "sky");
    FIELD_AS(m_sea, "sea");
}

Environment* Environment::Current() { return enabledEnvironments->empty() ? nullptr : enabledEnvironments->back(); }

void Environment::OnEnable() { enabledEnvironments->push_back(this); }
void Environment::OnDisable() { std::erase(*enabledEnvironments, this); }

}  // namespace Engine
