#pragma once

#include <utility>

#include "engine/core.h"

namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine

/// Has its camera draw into a texture sized to a pixel budget rather than straight to the screen.
class RenderScreen final : public Component {
public:
    /// What the game camera draws into; none while it draws to the screen.
    static RenderTexture* Active() { return *s_active; }
    /// The pixel size of `Active`, which must be set.
    static int Width();
    static int Height();

    /// The size, with the screen's aspect and both sides even, of a view of about `max_fill` pixels.
    static std::pair<float, float> CalculateResolution(float max_fill);
    static std::pair<float, float> CalculateResolution(float max_fill, int screenWidth, int screenHeight);
    /// Makes the class's texture anew, unless it already has that size and `antiAliasing`; -1 keeps the current level.
    static void SetResolution(int width, int height, int antiAliasing);
    static void SetAntiAliasing(int level);
    static void ReleaseRT();

private:
    REFLECTED(RenderScreen);
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Ref<RenderTexture> m_renderTexture;  ///< When set, drawn into in place of a texture of the budget's size.
    Ref<Camera> m_camera;

    static inline WorldLocal<Ref<RenderTexture>> m_rt;
    static inline WorldLocal<Ref<RenderTexture>> s_active;
};
