/*
 * Draws a moving band of light by passing an offset and a colour to an image's material.
 * `ButtonHighlight` passes on the values it is given, while `UIUVTest` works them out from the
 * clock and also writes the texture coordinates that measure the image in band widths.
 */
#include "framework/ui/effects/highlights.h"

#include "engine/reflection/reflect.h"

namespace {

// Writing to the original would move the band on every image that shares it.
Material& GiveCopy(const Material& original, Image& image) {
    Material& copy = CopyAsset(original);
    image.SetMaterial(&copy);
    return copy;
}

void ShowBand(Material& material, float offset, const Color& color) {
    static const std::string offsetName = "_ScrollOffset", colorName = "_HighlightColor";
    material.SetFloat(offsetName, offset);
    material.SetColor(colorName, color);
}

}  // namespace

REFLECT(ButtonHighlight, Component) {
    FIELD(m_material);
    FIELD(m_scrolOffset);
    FIELD(m_highlightTint);
    PROPERTY(ScrollOffset);
    PROPERTY(HighlightColor);
}

REFLECT(UIUVTest, MeshEffect) {
    FIELD(m_highlightAspectRatio);
    FIELD(m_duration);
    FIELD(m_delay);
    FIELD(m_uvPosition);
    FIELD(m_tintCurve);
    FIELD(m_tintFrom);
    FIELD(m_tintTo);
}

void ButtonHighlight::Awake() { m_ownMaterial = &GiveCopy(*m_material, Require(GetComponent<Image>())); }

void ButtonHighlight::Update() {
    if (m_ownMaterial) ShowBand(*m_ownMaterial, m_scrolOffset, m_highlightTint);
}

void UIUVTest::Start() {
    Image& image = Require(GetComponent<Image>());
    m_material = &GiveCopy(Require(image.GetMaterial()), image);
}

float UIUVTest::BandsAcross() const {
    const Vector2 size = GetRect().Size();
    return size.y > 0 ? m_highlightAspectRatio * size.x / size.y : 0;
}

void UIUVTest::ModifyMesh(UiMesh& mesh) {
    const Vector2 size = GetRect().Size();
    if (size.x <= 0 || size.y <= 0) return;
    const Vector2 pivot = GetRect().Pivot();
    const Vector2 stretch(BandsAcross(), 1);
    // Adding the pivot makes the coordinates start at 0 in the lower left corner. An image of 200
    // by 50 with a ratio of 1 runs from 0 to 4 across and from 0 to 1 up.
    for (Vertex& vertex : mesh.vertices) vertex.uv1 = stretch * (pivot + Vector2(vertex.position) / size);
}

void UIUVTest::Update() {
    if (!m_material) return;
    const float t = Repeat(Time::Now(), m_delay + m_duration);
    // With a duration of 1 and a delay of 2, the band moves for one second in three and then rests
    // at 1. A duration of 0 never reaches the division.
    const float progress = t < m_duration ? t / m_duration : 1;
    ShowBand(*m_material, Lerp(1, -BandsAcross(), m_uvPosition.Evaluate(progress)),
             Lerp(m_tintFrom, m_tintTo, m_tintCurve.Evaluate(progress)));
}
