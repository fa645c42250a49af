// The operations with which a tool lays out a spline.

#include "framework/motion/paths/spline.h"

void Spline::addControlPoint(const Vector3& p) {
    const Vector3 offset = p - GetTransform().Position();
    if (m_splineType == SplineType::CatmullRom) {
        m_controlPoints.push_back({m_controlPoints.empty() ? offset : offset + m_controlPoints.back().p});
    } else if (m_controlPoints.empty()) {
        return m_controlPoints.push_back({offset});
    } else {
        if (CheckForClosure(offset)) {
            UpdatePoint(offset);
            Closed = true;
        }
        // An anchor comes with the two handles before it, so the count stays at 3n + 1: 1 point,
        // then 4 for one section, then 7 for two.
        m_controlPoints.insert(m_controlPoints.end(), 3, {offset});
        UpdatePoint(offset);
    }
    updateSpline();
}

void Spline::removeSection(int i) {
    const int first = i * Stride();
    if (!HasIndex(m_controlPoints, first)) return;
    const int end = std::min(first + Stride(), CountOf(m_controlPoints));
    m_controlPoints.erase(m_controlPoints.begin() + first, m_controlPoints.begin() + end);
    // Of 7 points, removing section 1 erases 3, 4 and 5, and the old anchor 6 becomes 3, so the
    // handles around the join must be aimed again.
    if (m_splineType == SplineType::Bezier && HasIndex(m_controlPoints, first)) UpdatePoint(m_controlPoints[first]);
    if (m_controlPoints.size() == 1) m_controlPoints.clear();
    updateSpline();
}

// `index` must be an anchor's, as its neighbours are taken three away, and their handles depend on
// where it lies. An index off the list throws.
void Spline::UpdatePoint(Vector3 p, int index) {
    m_controlPoints.at(index).p = p;
    UpdateTangent(index);
    if (index > 2) UpdateTangent(index - 3);
    if (HasIndex(m_controlPoints, index + 3)) UpdateTangent(index + 3);
}

// `cp` must be an element of this spline's own list, since its index comes from its address.
void Spline::UpdatePoint(const ControlPoint& cp) { UpdatePoint(cp.p, static_cast<int>(&cp - m_controlPoints.data())); }

void Spline::UpdatePoint(const Vector3& p) { UpdatePoint(p, CountOf(m_controlPoints) - 1); }

void Spline::UpdateTangent(int index) {
    const ControlPoint anchor = m_controlPoints.at(index);
    const auto beside = [&](int steps) -> Vector3& { return m_controlPoints.at(index + steps).p; };
    const bool hasNext = HasIndex(m_controlPoints, index + 3);
    if (index > 2 && hasNext) {
        const Vector3 in = anchor.p - beside(-3);
        const Vector3 out = beside(3) - anchor.p;
        // Both handles lie on one line through the anchor, so the curve passes it without a
        // corner. With neighbours 10 before and 20 after, a fraction of 0.33 puts them 3.3 and 6.6
        // away.
        const Vector3 through = Normalized(Normalized(in) + Normalized(out));
        beside(-1) = anchor.p - through * Engine::Length(in) * anchor.t0;
        beside(1) = anchor.p + through * Engine::Length(out) * anchor.t1;
    } else if (index > 3) {
        beside(-1) = LerpUnclamped(anchor.p, beside(-2), anchor.t0);
    } else if (hasNext) {
        beside(1) = LerpUnclamped(anchor.p, beside(2), anchor.t1);
    }
}

bool Spline::CheckForClosure(const Vector3& p) const {
    if (m_controlPoints.size() <= 4) return false;
    const Vector3 gap = m_controlPoints.front().p - p;
    return std::abs(gap.x) < 0.1f && std::abs(gap.y) < 0.1f;
}

bool Spline::CheckForClosure() const { return !m_controlPoints.empty() && CheckForClosure(m_controlPoints.back().p); }

// Neighbouring sections share an anchor: section 0 is points 0 to 3, section 1 is 3 to 6. The span
// looks into the list itself, so adding or removing points invalidates it.
std::span<ControlPoint> Spline::getSectionControlPoints(int i) {
    if (m_splineType != SplineType::Bezier || i < 0 || i >= NumSections()) return {};
    return std::span(m_controlPoints).subspan(3 * std::size_t(i), 4);
}

void Spline::SetPrefab(GameObject* prefab) {
    m_prefab = prefab;
    Updated = true;
}

void Spline::SetSpacing(float spacing) {
    m_spacing = spacing;
    Updated = true;
}
