#pragma once

#include <functional>

// What the stand-ins share. Each outside service is an interface with one local implementation, and nothing that any
// of them does leaves the machine.

namespace Services {

enum class Service { Cloud, Social, Games, Adverts, Analytics, Notifications, Web };

/// How a stand-in takes requests. Only tests change it.
enum class Behaviour { Works, Fails, NeverAnswers };

void SetBehaviour(Service service, Behaviour behaviour);
bool Works(Service service);
/// Whether a request made now would be answered by its work: the service works and the network is on.
bool Reachable(Service service);

/// Answers a request on the next frame, as the service's behaviour has it: by `work`, by `fail`, or not at all. With
/// the network off, it fails.
void Answer(Service service, std::function<void()> work, std::function<void()> fail);

}  // namespace Services
