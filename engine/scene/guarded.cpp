#include "engine/scene/guarded.h"

#include "engine/base/log.h"
#include "engine/scene/scene_element.h"

namespace Engine {

void LogFailure(const SceneElement* culprit, const std::exception& failure) {
    if (!culprit) return Log::Error("{0}", failure.what());
    Log::Error("{0} ({1}): {2}", culprit->Path(), culprit->GetType().Name(), failure.what());
}

}  // namespace Engine
