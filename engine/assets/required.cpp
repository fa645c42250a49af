/*
 * Writes the logged error that both forms of `Required` end in for a null reference.
 */
#include "engine/assets/required.h"

#include "engine/base/log.h"
#include "engine/scene/scene_element.h"

namespace Engine {

void LogMissing(const SceneElement& owner, std::string_view what) {
    Log::Error("{0} ({1}): its content gives it no {2}", owner.Path(), owner.GetType().Name(), what);
}

}  // namespace Engine
