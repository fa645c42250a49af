#pragma once

#include "framework/core/cached_behaviour.h"

/// Keeps its object turned towards a target.
class FaceTowards final : public CachedBehaviour {
private:
    REFLECTED(FaceTowards);
    void LateUpdate() override;

    bool m_editorOnly = false;  ///< Leaves the object alone while the game runs.
    Ref<Transform> m_target;
    bool m_constrainY = true;  ///< Turns about the vertical axis only.
};
