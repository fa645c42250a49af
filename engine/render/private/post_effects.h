#pragma once

#include "engine/render/camera.h"
#include "engine/render/private/painter.h"

namespace Engine {

/// The passes that work on a whole picture.
class PostEffects {
public:
    explicit PostEffects(Painter& painter);

    /// Whether the camera has an effect that would change its picture.
    static bool AreWanted(const Camera& camera);
    /// Takes what the camera drew through its effects, into another surface.
    void Apply(const Camera& camera, Surface& drawn, Surface& destination);
    void Stretch(Surface& source, Surface& destination);
    /// Puts the surface's picture out of focus where it is, by a size from 0 to 1.
    void BlurInPlace(Surface& surface, float size);

private:
    /// A shader that covers its destination, and the material that feeds it.
    struct Pass {
        Pass(std::string fragmentCode);

        Shader shader;
        Material material{&shader};
    };

    Surface& Blur(Surface& source, float size);
    void Run(Pass& pass, Surface& source, Surface& destination, std::string defines = {});

    Painter& m_painter;
    DrawList m_list;
    Pass m_copy;
    Pass m_blur;
    Pass m_grade;
    std::array<std::unique_ptr<Surface>, 3> m_small;
};

}  // namespace Engine
