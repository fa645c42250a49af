/*
 * Animates a band of light across UI graphics through a material offset and a second set of
 * texture coordinates. ModifyMesh measures the reference rectangle and writes the coordinates;
 * each Update then passes the measured width and repeats to the settings, which work out offset
 * and tint from real time. HighlighterGroup gives all graphics below it the same settings, time
 * offset and reference, so that the band runs on from one to the next.
 */
#include "game/battle/hud/highlighter.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/rect_transform.h"

REFLECT(HighlighterSettings, Asset) {
    FIELD(m_highlightMaterial);
    FIELD(m_highlightAspectRatio);
    FIELD(m_speed);
    FIELD(m_delay);
    FIELD(m_uvPosition);
    FIELD(m_tintCurve);
    FIELD(m_tintFrom);
    FIELD(m_tintTo);
}

REFLECT(Highlighter, MeshEffect) {
    FIELD(m_settings);
    FIELD(m_referenceRect);
    FIELD(m_timeOffset);
    PROPERTY(TimeOffset);
}

REFLECT(HighlighterGroup, Component) {
    FIELD(m_settings);
    FIELD(m_timeOffset);
}

void HighlighterSettings::UpdateMaterial(float repeats, float duration, float timeOffset, Material* material) const {
    const float t = Repeat(static_cast<float>(Time::Realtime()) + timeOffset, m_delay + duration);
    // With a sweep of 3 seconds and a rest of 2, the cycle is 5 long; at 1.5 the phase is 0.5, and
    // from 3 on it rests at 1.
    const float phase = t > duration || duration <= 0 ? 1 : t / duration;
    const float sweep = Clamp01(m_uvPosition.Evaluate(phase));
    // Runs from 1 down to minus the repeats: for 4 repeats a sweep of 0, 0.5 and 1 gives 1, -1.5
    // and -4.
    const float offset = 1 + (-repeats - 1) * sweep;
    const Color tint = Lerp(m_tintFrom, m_tintTo, Clamp01(m_tintCurve.Evaluate(phase)));
    if (!material) return;
    static const std::string offsetName = "_ScrollOffset", colorName = "_HighlightColor";
    material->SetFloat(offsetName, offset);
    material->SetColor(colorName, tint);
}

void Highlighter::Start() {
    m_graphic = GetComponent<Graphic>();
    if (!m_settings || !m_settings->HighlightMaterial()) return;
    // A copy of its own keeps the offset and tint from reaching other users of the shared
    // material. Settings must be given before this runs, as later ones do not replace the copy.
    m_ownMaterial = &CopyAsset(*m_settings->HighlightMaterial());
    m_material = m_ownMaterial;
    if (m_graphic) m_graphic->SetMaterial(m_material);
}

void Highlighter::UpdateMesh() {
    // Does nothing until Start has found the graphic.
    if (m_graphic) m_graphic->SetMeshDirty();
}

void Highlighter::UpdateUVs() {
    if (m_width <= 0 || !m_settings) return;
    const float speed = m_settings->Speed();
    // A width of 300 at a speed of 100 takes 3 seconds, so wider references sweep for longer at
    // the same pace.
    m_settings->UpdateMaterial(m_repeats, speed != 0 ? m_width / speed : 0, m_timeOffset, m_material);
}

void Highlighter::ModifyMesh(UiMesh& mesh) {
    const RectTransform& reference = m_referenceRect ? *m_referenceRect : GetRect();
    m_width = reference.Width();
    m_height = reference.Height();
    const float aspect = m_settings ? m_settings->HighlightAspectRatio() : 1;
    // A reference of 400 by 100 with an aspect of 1 gets 4 bands.
    m_repeats = m_height != 0 ? aspect * m_width / m_height : 0;
    const Vector2 pivot = reference.Pivot();
    // Along a side of no length everything maps to the pivot.
    const auto across = [](float position, float length) { return length != 0 ? position / length : 0; };
    for (Vertex& vertex : mesh.vertices) {
        Vector3 p = vertex.position;
        if (m_referenceRect) {
            // Goes through world space into the reference's space, so that graphics placed
            // differently still share one set of coordinates.
            p = m_referenceRect->GetTransform().InverseTransformPoint(GetTransform().TransformPoint(p));
        }
        // With a pivot of 0.5 and a width of 400, x from -200 to 200 becomes 0 to 1 before the
        // repeats are applied.
        vertex.uv1 = Vector2(m_repeats * (pivot.x + across(p.x, m_width)), pivot.y + across(p.y, m_height));
    }
}

void HighlighterGroup::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !m_settings) return;
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(Inactive::Include)) {
        Highlighter* highlighter = graphic->GetComponent<Highlighter>();
        if (!highlighter) highlighter = &graphic->GetGameObject().AddComponent<Highlighter>();
        highlighter->SetSettings(m_settings);
        highlighter->SetTimeOffset(m_timeOffset);
        highlighter->SetReferenceRect(rect);
        // A highlighter that was already there may have built its mesh against another reference.
        highlighter->UpdateMesh();
    }
}
