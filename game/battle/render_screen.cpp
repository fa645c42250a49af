/*
 * Sizes and owns the texture that the game camera draws into. Enabling either adopts the assigned
 * texture or works out a size from the pixel budget and makes one; each late update then hands
 * whichever is active to the camera. Two world-wide references carry the state: the texture made
 * here, which is destroyed here, and the active one, which may be an assigned texture that is
 * never destroyed here.
 */
#include "game/battle/render_screen.h"

#include <cmath>

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

REFLECT(RenderScreen, Component) { FIELD(m_renderTexture); }

namespace {

constexpr float DefaultBudget = 921600;  // 1280 x 720

}  // namespace

int RenderScreen::Width() { return Require(Active()).Width(); }
int RenderScreen::Height() { return Require(Active()).Height(); }

std::pair<float, float> RenderScreen::CalculateResolution(float max_fill) {
    return CalculateResolution(max_fill, Screen::Width(), Screen::Height());
}

// The height comes from the budget, rounded up to a step of 40 or 48, and the width follows from
// the aspect. A 1920 x 1080 screen with 921600 pixels gives the square root of 0.5625 * 921600 =
// 720, already a multiple of 40, and so 1280 x 720. On 2048 x 1536 the target of about 831 rises
// to 864, passes the halved cap of 768, and the result is 1024 x 768.
std::pair<float, float> RenderScreen::CalculateResolution(float max_fill, int screenWidth, int screenHeight) {
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    const float aspect = height / width;
    const float target = std::sqrt(aspect * max_fill);
    const bool halve = screenHeight > 1200;
    const float capWidth = halve ? width / 2 : width;
    const float capHeight = halve ? height / 2 : height;
    const float step = aspect >= 0.65f ? 48.0f : 40.0f;
    float h = std::ceil(target / step) * step;
    float w = 0;
    if (h > capHeight) {
        w = capWidth;
        h = capHeight;
    } else {
        w = h / aspect;
    }
    // Rounds halves to the even neighbour, so that both sides come out even.
    return {2 * std::nearbyint(w / 2), 2 * std::nearbyint(h / 2)};
}

void RenderScreen::SetResolution(int width, int height, int antiAliasing) {
    RenderTexture* current = *m_rt;
    if (current && current->Width() == width && current->Height() == height && current->AntiAliasing() == antiAliasing)
        return;
    // The level has to be read before the release below, which destroys the texture that `current`
    // points to.
    int level = antiAliasing;
    if (level == -1) level = current ? current->AntiAliasing() : 1;
    ReleaseRT();
    auto& texture = CreateAsset<RenderTexture>(width, height, level);
    *m_rt = &texture;
    *s_active = &texture;
}

void RenderScreen::SetAntiAliasing(int level) { SetResolution(Width(), Height(), level); }

void RenderScreen::ReleaseRT() {
    // An assigned texture stays active, since it differs from the one being destroyed.
    if (*s_active == *m_rt) *s_active = nullptr;
    DestroyAsset(m_rt->Get());
    *m_rt = nullptr;
}

void RenderScreen::Start() { m_camera = GetComponent<Camera>(); }

void RenderScreen::OnEnable() {
    if (m_renderTexture) {
        ReleaseRT();
        *s_active = m_renderTexture;
        return;
    }
    const auto [width, height] = CalculateResolution(DefaultBudget);
    SetResolution(static_cast<int>(width), static_cast<int>(height), -1);
}

void RenderScreen::LateUpdate() {
    if (!m_camera || !Active()) return;
    // Set on every frame because `SetResolution` can replace the texture at any time. The aspect
    // is the screen's, as rounding the sides can shift the texture's slightly.
    m_camera->SetTarget(Active());
    m_camera->SetAspect(Screen::Aspect());
}

void RenderScreen::OnDestroy() {
    if (m_camera) m_camera->SetTarget(nullptr);
}
