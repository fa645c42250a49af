#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/object.h"
#include "engine/scene/routine.h"

namespace Engine {

/// A system that holds assets outside any field, such as the sounds that are playing, declares one at namespace scope
/// with a function that lists them:
///
///     const AssetHolder playing(&AddPlayingClips);
class AssetHolder {
public:
    using Function = void (*)(std::vector<const Object*>& held);
    explicit AssetHolder(Function list);
};

/// Frees the pictures, fonts and sounds that content named and nothing refers to any more: no field of a scene object,
/// of a template or of an asset that is kept, and no `AssetHolder`. A later load of such a path reads its file again.
/// What code asked for by path, models, which answer for their parts, assets written as text, which code holds while
/// it runs, and assets made at run time all stay. The paths freed, in order of name; none when a holder could not be
/// searched.
std::vector<std::string> ReleaseUnusedAssets();

/// The same at the start of the next frame; done when the assets have gone, at the end of that frame.
std::shared_ptr<AsyncOperation> ReleaseUnusedAssetsAsync();

/// Gives the memory that has been freed back to the system, as far as the allocator can.
void CollectFreedMemory();

}  // namespace Engine
