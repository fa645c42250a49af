/*
 * Takes a camera's picture through blur and colour grading into another surface. Each pass is a
 * shader on a quad that fills its destination, which Run draws through the shared Painter as a
 * list of one item. Apply blurs first and grades the result; with no grading it only stretches the
 * picture over. Blur returns one of the small surfaces in m_small, so its result must be used
 * before the next Blur.
 */
#include "engine/render/private/post_effects.h"

#include "engine/render/camera_effects.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

constexpr auto CopyCode = "void main() { Result = texture(_MainTex, uv); }";

// Nine taps of a bell curve in five samples.
constexpr auto BlurCode = R"(
void main() {
    vec2 stride = vec2(_StepX, _StepY);
    Result = texture(_MainTex, uv) * 0.227
        + (texture(_MainTex, uv + stride * 1.385) + texture(_MainTex, uv - stride * 1.385)) * 0.3162
        + (texture(_MainTex, uv + stride * 3.231) + texture(_MainTex, uv - stride * 3.231)) * 0.0703;
})";

// The lookup is a strip of _Side squares: red runs across a square, green along its height, and
// blue picks the square. With a side of 16, a blue of 0.5 gives cell 7.5, an even mix of squares 7
// and 8. The added 0.5 aims at texel centres, so that filtering does not reach into the next
// square.
constexpr auto GradeCode = R"(
vec3 Entry(vec2 redGreen, float square) {
    return textureLod(_Lookup, vec2((redGreen.x + square) / _Side, redGreen.y), 0.0).rgb;
}
void main() {
    vec4 color = texture(_MainTex, uv);
    vec3 cell = color.rgb * (_Side - 1.0);
    vec2 redGreen = (cell.rg + 0.5) / _Side;
#ifdef BLEND_BLUE
    Result = vec4(mix(Entry(redGreen, floor(cell.b)), Entry(redGreen, ceil(cell.b)), fract(cell.b)), color.a);
#else
    Result = vec4(Entry(redGreen, round(cell.b)), color.a);
#endif
})";

float BlurSizeOf(const Camera& camera) {
    const auto* blur = camera.GetComponent<BlurEffect>();
    return blur && blur->Enabled() ? blur->BlurSize() : 0;
}

// Null also when there is no lookup texture, so callers may use the texture unchecked.
const ColorGrading* GradingOf(const Camera& camera) {
    const auto* grading = camera.GetComponent<ColorGrading>();
    return grading && grading->Enabled() && grading->LookupTexture() ? grading : nullptr;
}

}  // namespace

PostEffects::Pass::Pass(std::string fragmentCode) {
    shader.Textures["_MainTex"] = BlankTexture::White;
    shader.Varyings = "vec2 uv;";
    shader.VertexCode = "void main() { uv = Uv; gl_Position = vec4(Position * 2.0, 1.0); }";
    shader.FragmentCode = std::move(fragmentCode);
}

PostEffects::PostEffects(Painter& painter)
    : m_painter(painter), m_copy(CopyCode), m_blur(BlurCode), m_grade(GradeCode) {
    // These entries both declare the uniforms in the GLSL text and make the painter send them.
    m_blur.shader.Floats = {{"_StepX", 0}, {"_StepY", 0}};
    m_grade.shader.Floats["_Side"] = 0;
    m_grade.shader.Textures["_Lookup"] = BlankTexture::White;
}

bool PostEffects::AreWanted(const Camera& camera) { return BlurSizeOf(camera) > 0 || GradingOf(camera); }

void PostEffects::Apply(const Camera& camera, Surface& drawn, Surface& destination) {
    const float blurSize = BlurSizeOf(camera);
    Surface& source = blurSize > 0 ? Blur(drawn, blurSize) : drawn;
    const ColorGrading* grading = GradingOf(camera);
    if (!grading) return Stretch(source, destination);
    m_grade.material.SetTexture("_Lookup", grading->LookupTexture());
    m_grade.material.SetFloat("_Side", grading->LookupTexture()->Height());
    Run(m_grade, source, destination, grading->GetQuality() == ColorGrading::Quality::Standard ? "BLEND_BLUE" : "");
}

void PostEffects::Stretch(Surface& source, Surface& destination) {
    // OpenGL ES cannot blit into a multisampled frame buffer, so such a destination is drawn to.
    if (destination.GetFormat().samples > 1) return Run(m_copy, source, destination);
    source.CopyTo(destination);
}

void PostEffects::BlurInPlace(Surface& surface, float size) {
    if (size > 0) Run(m_copy, Blur(surface, size), surface);
}

// It works at a fixed height, so that it looks and costs the same in any window. A slight blur stops at the first
// halving, so that fading one in does not begin with a jump.
Surface& PostEffects::Blur(Surface& source, float size) {
    const auto small = [&](int slot, int height) -> Surface& {
        // Keeps the source's proportions: 1920 by 1080 becomes 640 by 360, then 320 by 180.
        const int width = Clamp(RoundToInt(height * source.Size().x / source.Size().y), 1, 8 * height);
        return Surface::Keep(m_small[slot], {width, height});
    };
    Surface& half = small(0, 360);
    source.CopyTo(half);
    if (size < 0.15f) return half;

    Surface& first = small(1, 180);
    Surface& second = small(2, 180);
    half.CopyTo(first);
    const auto pass = [&](Surface& from, Surface& to, const Vector2& direction) {
        // Converts texels to texture coordinates: at size 1 and a width of 320, the step is 1.2 /
        // 320 = 0.00375.
        const Vector2 step = direction * size * 1.2f / from.Size();
        m_blur.material.SetFloat("_StepX", step.x);
        m_blur.material.SetFloat("_StepY", step.y);
        Run(m_blur, from, to);
    };
    // Blurring across and then down equals a square blur with far fewer samples. The passes swap
    // two surfaces because none can read the one it writes, and the result ends in the first.
    pass(first, second, {1, 0});
    pass(second, first, {0, 1});
    return first;
}

void PostEffects::Run(Pass& pass, Surface& source, Surface& destination, std::string defines) {
    m_list.Begin(Matrix4(1));
    m_list.Add({&SharedShape(Mesh::Shape::Quad), &pass.material, &source.Picture(), std::move(defines)}, {});
    destination.Clear(std::nullopt);
    m_painter.Paint(m_list, {}, destination);
}

}  // namespace Engine
