#pragma once

#include "engine/core.h"

class CameraPos;
class CameraSplineTrack;
class CrowsNestCamera;

/// Puts the main camera on one of the cameras scene's three frames, and lets the player's drags work the one shown.
class CameraDeck final : public Component {
public:
    /// 0 the elastic view of the island, 1 the spline track round the rowboat, 2 the crow's nest.
    void Show(int index);

private:
    REFLECTED(CameraDeck);
    void Start() override;
    void Update() override;

    Ref<CameraPos> m_elastic;
    Ref<CameraSplineTrack> m_track;
    Ref<CrowsNestCamera> m_nest;
    float m_blendTime = 1;  ///< Seconds.
    int m_shown = 0;
};
