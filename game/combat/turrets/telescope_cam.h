#pragma once

#include "framework/motion/cameras/camera_pos.h"

/// The telescope's view from the deck turret, which the telescope zooms.
class TelescopeCam final : public CameraPos {
    REFLECTED(TelescopeCam);
};
