/*
 * Evaluates a curve through control points so that equal steps of `u` cover about equal distances.
 * `Measure` first finds the length of each section from short chords, then samples the whole curve
 * evenly. `PlaceAt` uses those lengths to turn `u` into a section and a curve parameter `t`, and
 * computes the exact place; `getPositionQuick` only blends the stored samples. The measurements
 * are made on first need and kept.
 */
#include "framework/motion/paths/spline.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/motion/paths/follow_spline.h"

REFLECT(ControlPoint) {
    FIELD(p);
    FIELD(q);
    FIELD(angle);
    FIELD(t0);
    FIELD(t1);
    READER(Read);
}

void ControlPoint::Read(Reader& reader, const Node& node) {
    if (node.IsMap()) return reader.ReadFields(node, *this);
    reader.Read(node, p);
}

// Turns a share of the section's length into the curve parameter. With chords of 2, 4 and 4 and
// `v` = 0.5, the wanted length 5 lies 3 into the second chord, which gives 1.75 / `Steps`. A chord
// of zero length can never match, so it is never divided by; a `v` of 1 runs past the last chord
// and gives 1.
float Section::ConvertLinear(float v) const {
    const float wanted = m_length * v;
    float before = 0;
    for (int step = 0; step < Steps; ++step) {
        const float chord = m_splitL[step];
        if (before <= wanted && wanted < before + chord)
            return (static_cast<float>(step) + (wanted - before) / chord) / Steps;
        before += chord;
    }
    return 1;
}

REFLECT(Spline, FollowablePath) {
    FIELD(m_material);
    FIELD(m_width);
    FIELD(m_controlPoints);
    FIELD(m_lockToPlane);
    FIELD(m_splineType);
    FIELD(m_prefab);
    FIELD(m_spacing);
    FIELD(m_numPointsPerSection);
    FIELD(Closed);
}

void Spline::Check(ContentCheck& check) const {
    if (IsTemplate() && m_controlPoints.empty()) return;
    // The division in `NumSections` drops leftover points, so the count is worked back: 6 Bezier
    // points make 1 section, which accounts for only 4 of them.
    if (NumSections() < 1 || CountOf(m_controlPoints) != NumSections() * Stride() + 1) {
        check.Problem("a spline needs 2 or more CatmullRom points, or 4, 7, 10... Bezier points");
    }
}

const Type& Spline::FollowerType() const { return TypeOf<FollowSpline>(); }

int Spline::NumSections() const { return std::max(0, CountOf(m_controlPoints) - 1) / Stride(); }

Spline::Points Spline::getSection(int i) const {
    const auto at = [this](int index) { return m_controlPoints.at(index).p; };
    Points pts;
    if (m_splineType == SplineType::Bezier) {
        pts = {at(3 * i), at(3 * i + 1), at(3 * i + 2), at(3 * i + 3)};
    } else {
        // Beyond each end lies a phantom point that carries the end's direction on.
        const Vector3 along = at(i + 1) - at(i);
        // If the first two points are at x = 0 and x = 10, the phantom before them is at x = -10.
        pts = {i > 0 ? at(i - 1) : at(i) - along, at(i), at(i + 1),
               HasIndex(m_controlPoints, i + 2) ? at(i + 2) : at(i + 1) + along};
    }
    // Only the object's position is applied; its rotation and scale leave the curve as it is.
    for (Vector3& point : pts) point += GetTransform().Position();
    return pts;
}

// Runs from `b` at `t` = 0 to `c` at `t` = 1; `a` and `d` only shape the ends.
Vector3 Spline::CatmullRomPoint(const Points& pts, float t) {
    const auto& [a, b, c, d] = pts;
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                   (3.0f * (b - c) + d - a) * t * t * t);
}

Vector3 Spline::getPosition(const Points& pts, float t) const {
    if (m_splineType == SplineType::CatmullRom) return CatmullRomPoint(pts, t);
    const auto& [a, b, c, d] = pts;
    const float s = 1 - t;
    return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

Vector3 Spline::getPosition(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) const {
    return getPosition({a, b, c, d}, t);
}

// The derivative of the curve by `t`. It is not normalised, so its length varies with the spacing
// of the points.
Vector3 Spline::getTangent(const Points& pts, float t) const {
    const auto& [a, b, c, d] = pts;
    if (m_splineType == SplineType::CatmullRom) {
        return 0.5f * (c - a + (2.0f * a - 5.0f * b + 4.0f * c - d) * (2 * t) + (3.0f * (b - c) + d - a) * (3 * t * t));
    }
    const float s = 1 - t;
    return (b - a) * (3 * s * s) + (c - b) * (6 * s * t) + (d - c) * (3 * t * t);
}

Spline::Place Spline::PlaceAt(float u) const {
    const std::vector<Section>& sections = Sections();
    if (sections.empty()) {
        const Vector3 offset = m_controlPoints.empty() ? Vector3() : m_controlPoints.front().p;
        return {GetTransform().Position() + offset, Axis::Forward};
    }
    // Written so that a NaN becomes 0 as well.
    u = u > 0 ? std::min(u, 1.0f) : 0;
    // Finds the last section that starts at or before `u`. With starts of 0, 0.25 and 0.75, a `u`
    // of 0.5 falls in the second, halfway along it. A section of no length shares its start with
    // the next one and is passed over.
    const int k =
        static_cast<int>(std::ranges::upper_bound(sections, u, {}, &Section::m_startU) - sections.begin()) - 1;
    const Section& section = sections[k];
    const float t = section.ConvertLinear((u - section.m_startU) / section.m_lengthU);
    const Points pts = getSection(k);
    // Orientations blend between the points at the section's two ends; a Bezier section's inner
    // handles do not count.
    return {getPosition(pts, t), getTangent(pts, t),
            Slerp(m_controlPoints[std::size_t(k) * Stride()].q, m_controlPoints[std::size_t(k + 1) * Stride()].q, t)};
}

Vector3 Spline::getPosition(float u, Vector3& up, Vector3& dir) const {
    const Place place = PlaceAt(u);
    up = place.orientation * Axis::Up;
    dir = place.direction;
    return place.position;
}

Vector3 Spline::getPosition(float u) const { return PlaceAt(u).position; }

Vector3 Spline::getPositionQuick(float u, Vector3& up, Vector3& dir) const {
    const Measurements& measured = Measured();
    if (measured.m_points.empty()) return getPosition(u, up, dir);
    const int last = CountOf(measured.m_points) - 1;
    // With 5 samples and `u` = 0.6, `along` is 2.4: the third and fourth samples are blended by
    // 0.4. Only the indices are clamped here, so `u` should lie from 0 to 1.
    const float along = static_cast<float>(last) * u;
    const int from = Clamp(ToInt(along), 0, last);
    const int to = std::min(from + 1, last);
    const float f = along - static_cast<float>(from);
    up = Slerp(measured.m_orientations[from], measured.m_orientations[to], f) * Axis::Up;
    dir = Lerp(measured.m_directions[from], measured.m_directions[to], f);
    return Lerp(measured.m_points[from], measured.m_points[to], f);
}

// `Measured` does not renew an existing result, and the samples are world positions. Call this
// after changing the points or moving the object.
void Spline::updateSpline() {
    Measure();
    Updated = true;
}

const Spline::Measurements& Spline::Measured() const {
    if (!m_measured) Measure();
    return *m_measured;
}

void Spline::Measure() const {
    // A fresh record replaces the old one because the steps below add to it. The lengths must come
    // first, since `getPositions` samples through `PlaceAt`.
    m_measured = Measurements{.m_sections = std::vector<Section>(NumSections())};
    calculateLength();
    getPositions();
}

void Spline::calculateLength() const {
    float& total = m_measured->m_length;
    std::vector<Section>& sections = m_measured->m_sections;
    for (int i = 0; i < CountOf(sections); ++i) {
        const Points pts = getSection(i);
        Vector3 previous = getPosition(pts, 0);
        for (int step = 0; step < Section::Steps; ++step) {
            const Vector3 next = getPosition(pts, static_cast<float>(step + 1) / Section::Steps);
            sections[i].m_splitL[step] = Distance(std::exchange(previous, next), next);
            sections[i].m_length += sections[i].m_splitL[step];
        }
        total += sections[i].m_length;
    }
    // Without any length there are no shares to work out, and the divisions below would be by
    // zero.
    if (!(total > 0)) return;

    float before = 0;
    for (Section& section : sections) {
        // Sections of 10 and 30 start at 0 and 0.25 and take up 0.25 and 0.75.
        section.m_startU = before / total;
        section.m_lengthU = section.m_length / total;
        before += section.m_length;
    }
}

void Spline::getPositions() const {
    const int count = NumSections() * m_numPointsPerSection;
    for (int i = 0; i < count; ++i) {
        // Dividing by one less than the count puts the last sample at the very end: 10 samples lie
        // at 0, 1/9 and so on up to 1. The `max` covers a single sample, which lies at 0.
        const Place place = PlaceAt(static_cast<float>(i) / static_cast<float>(std::max(1, count - 1)));
        m_measured->m_points.push_back(place.position);
        m_measured->m_directions.push_back(place.direction);
        m_measured->m_orientations.push_back(place.orientation);
    }
}

void Spline::DrawGizmos(Gizmos& gizmos) {
    const std::vector<Vector3>& points = Measured().m_points;
    gizmos.Tint = Color::Red;
    for (std::size_t i = 1; i < points.size(); ++i) gizmos.Line(points[i - 1], points[i]);
}
