/*
 * Decides, from a per-world table and the network state, whether and how a service answers.
 */
#include "services/service.h"

#include <map>

#include "engine/base/world_local.h"
#include "engine/device/device.h"
#include "engine/scene/world.h"

namespace Services {
namespace {
Engine::WorldLocal<std::map<Service, Behaviour>> behaviours;
}

void SetBehaviour(Service service, Behaviour behaviour) { (*behaviours)[service] = behaviour; }

// A service not yet set is entered here as Works, the enum's zero value.
bool Works(Service service) { return (*behaviours)[service] == Behaviour::Works; }

bool Reachable(Service service) { return Engine::Device::Current().networkReachable && Works(service); }

void Answer(Service service, std::function<void()> work, std::function<void()> fail) {
    // Without the network even NeverAnswers becomes Fails, so a request is answered.
    const Behaviour behaviour = Engine::Device::Current().networkReachable ? (*behaviours)[service] : Behaviour::Fails;
    if (behaviour != Behaviour::NeverAnswers) Engine::Defer(std::move(behaviour == Behaviour::Works ? work : fail));
}

}  // namespace Services
