#pragma once

#include <vector>

#include "engine/scene/transform.h"

namespace Engine {

/// Frames fall between fixed steps. While one of these exists, every body stands part of the way through its last step,
/// so that it is seen to move evenly. Make one around drawing, and run no game code meanwhile.
class DrawnPoses {
public:
    DrawnPoses();
    ~DrawnPoses();
    DrawnPoses(const DrawnPoses&) = delete;
    DrawnPoses& operator=(const DrawnPoses&) = delete;

private:
    struct Moved {
        Ref<Transform> transform;
        Vector3 drawnAt;
        Vector3 localPosition;
    };

    std::vector<Moved> m_moved;
};

}  // namespace Engine
