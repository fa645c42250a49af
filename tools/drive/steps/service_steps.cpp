// The outside services' stand-ins: how each takes requests from now on.

#include <map>

#include "services/service.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

// Both words are read and looked up before anything is set, so an unknown one throws and leaves
// the services as they were. For example, "service adverts silent" sets Service::Adverts to
// Behaviour::NeverAnswers.
void SetService(Driver& driver, Words& words) {
    const std::string name = words.Word("a service, such as adverts");
    const std::string how = words.Word("works, fails or silent");
    static const std::map<std::string, Services::Service> services{{"cloud", Services::Service::Cloud},
                                                                   {"social", Services::Service::Social},
                                                                   {"games", Services::Service::Games},
                                                                   {"adverts", Services::Service::Adverts},
                                                                   {"analytics", Services::Service::Analytics},
                                                                   {"notifications", Services::Service::Notifications},
                                                                   {"web", Services::Service::Web}};
    // A new behaviour needs its word here and also in the two messages that list the words by
    // hand.
    static const std::map<std::string, Services::Behaviour> behaviours{{"works", Services::Behaviour::Works},
                                                                       {"fails", Services::Behaviour::Fails},
                                                                       {"silent", Services::Behaviour::NeverAnswers}};
    // The match is exact, capitals included: "Adverts" is not found, though "adverts" is.
    const auto service = services.find(name);
    if (service == services.end()) throw Failure("no service named " + name);
    const auto behaviour = behaviours.find(how);
    if (behaviour == behaviours.end()) throw Failure("expected works, fails or silent");
    Services::SetBehaviour(service->second, behaviour->second);
    // The frame is stepped after the change, so that it already runs under the new behaviour.
    driver.StepFrame();
}

const Step service("service", &SetService);

}  // namespace
}  // namespace Drive
