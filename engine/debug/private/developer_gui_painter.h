#pragma once

#include <memory>

#include "engine/render/private/gpu_objects.h"

namespace Engine {

/// Draws what the developer GUI built in this frame over a surface, with a program of its own.
class DeveloperGuiPainter {
public:
    DeveloperGuiPainter();
    ~DeveloperGuiPainter();

    /// Draws nothing, and touches no GL state, when no control was called.
    void Paint(Surface& surface);

private:
    struct Objects;
    std::unique_ptr<Objects> m_objects;  ///< Made when first needed.
};

}  // namespace Engine
