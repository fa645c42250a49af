#pragma once

#include <memory>

#include "engine/render/bitmap.h"

namespace Engine {

class Camera;

/// What drawing has cost since the last `DrawFrame` began.
struct DrawStatistics {
    int drawCalls = 0;
    int triangles = 0;
    int geometryUploads = 0;
    int textureUploads = 0;
};

/// Draws the world with the OpenGL ES 3 context that is current, which must outlast it. The window has one. Nothing is
/// drawn unless someone asks, and without one the game runs just the same.
class Graphics {
public:
    Graphics();
    ~Graphics();
    /// None when there is no window.
    static Graphics* Current();

    /// Draws every enabled camera and then the overlay canvases, into a picture of the size of the `Screen`.
    void DrawFrame();
    void DrawCamera(Camera& camera);
    /// The picture that `DrawFrame` drew last.
    Bitmap ReadFrame();
    /// Copies that picture to the context's own frame buffer.
    void Present();
    /// Waits until all drawing is done, for timing it.
    void Finish();
    /// Software GL builds the code that resolves a picture of several samples a pixel the first time that it is asked
    /// to, which takes 40 to 90 ms: the whole frame in which a menu first shows a thumbnail, and more. A game calls
    /// this once as it starts, so that a tiny picture resolved here pays for it then. On a GPU it does nothing.
    void PrepareResolve();

    /// Whether the processor does the drawing.
    bool IsSoftware() const { return m_software; }
    /// Samples per pixel. It starts at 4 on a GPU, and at 1 in software.
    void SetAntiAliasing(int samples);
    int AntiAliasing() const;
    const DrawStatistics& Statistics() const;

private:
    struct Parts;

    bool m_software;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace Engine
