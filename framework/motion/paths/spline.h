#pragma once

#include <array>

#include "engine/render/gizmos.h"
#include "engine/render/material.h"
#include "framework/motion/paths/follow_script.h"

enum class SplineType {
    CatmullRom,  ///< Passes through every point.
    Bezier       ///< Anchors at 0, 3, 6 and so on, with two handles between each pair.
};
REFLECT_ENUM(SplineType, CatmullRom, Bezier);

enum class PlaneType { XY, XZ, YZ, CAM };
REFLECT_ENUM(PlaneType, XY, XZ, YZ, CAM);

/// A point that shapes a spline. Content may give just its offset.
struct ControlPoint {
    /// From the spline's object, whose rotation and scale do not apply.
    Vector3 p;
    /// Gives the up direction there.
    Quaternion q;
    float angle = 0;
    /// The lengths of an anchor's handles, as fractions of the way to the anchors before and after it.
    float t0 = 0.33f;
    float t1 = 0.33f;

    float X() const { return p.x; }
    float Y() const { return p.y; }
    float Z() const { return p.z; }

    REFLECTED_RECORD(ControlPoint);
    void Read(Reader& reader, const Node& node);
};

/// The measurements of one cubic piece of a spline.
struct Section {
    static constexpr int Steps = 20;

    float m_length = 0;
    /// Its length and its start, as fractions of the whole spline.
    float m_lengthU = 0;
    float m_startU = 0;
    /// The chord of each equal step of its parameter.
    std::array<float, Steps> m_splitL{};

    /// The curve's parameter at a fraction of the length.
    float ConvertLinear(float v) const;
};

/// A smooth route, on which a place is a fraction `u` of its length. With too few points for a section it has length 0,
/// and lies at its first point.
class Spline final : public FollowablePath, public IGizmoSource {
public:
    using Points = std::array<Vector3, 4>;

    const Type& FollowerType() const override;
    float Length() const override { return Measured().m_length; }
    /// Always 0.
    float GetNormalizedDistance(const Vector3&, const IPathPoint*) const override { return 0; }

    int NumSections() const;
    const std::vector<Section>& Sections() const { return Measured().m_sections; }
    const std::vector<ControlPoint>& ControlPoints() const { return m_controlPoints; }

    /// In world space. `dir` is the tangent, of any length.
    Vector3 getPosition(float u, Vector3& up, Vector3& dir) const;
    Vector3 getPosition(float u) const;
    /// The same between a few samples, as they lay at the last rebuild.
    Vector3 getPositionQuick(float u, Vector3& up, Vector3& dir) const;

    /// The world points of one section, and that section's curve.
    Points getSection(int i) const;
    Vector3 getPosition(const Points& pts, float t) const;
    Vector3 getPosition(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) const;
    Vector3 getTangent(const Points& pts, float t) const;
    static Vector3 CatmullRomPoint(const Points& pts, float t);

    /// Measures it anew, after its points have changed.
    void updateSpline();

    // Editing, in spline_editing.cpp. Adding and removing rebuild it; moving does not.

    /// `p` is in world space. On a CatmullRom spline it is taken from the last point.
    void addControlPoint(const Vector3& p);
    void removeSection(int i);
    /// Moves a point, the last if none is named, and re-aims the handles around it.
    void UpdatePoint(Vector3 p, int index);
    void UpdatePoint(const ControlPoint& cp);
    void UpdatePoint(const Vector3& p);
    void UpdateTangent(int index);
    /// Whether that offset, or the last point's, is at the first point. It compares x and y only.
    bool CheckForClosure(const Vector3& p) const;
    bool CheckForClosure() const;
    /// Empty on a CatmullRom spline.
    std::span<ControlPoint> getSectionControlPoints(int i);

    // For authoring tools; the curve reads none of these.

    bool Closed = false;
    bool Updated = false;
    Material* SplineMaterial() const { return m_material; }
    void SetSplineMaterial(Material* material) { m_material = material; }
    float Width() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    GameObject* Prefab() const { return m_prefab; }
    void SetPrefab(GameObject* prefab);
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);

private:
    REFLECTED(Spline);
    void Check(ContentCheck& check) const override;
    void DrawGizmos(Gizmos& gizmos) override;

    /// What a rebuild works out from the control points.
    struct Measurements {
        float m_length = 0;
        std::vector<Section> m_sections;
        std::vector<Vector3> m_points;
        std::vector<Vector3> m_directions;
        std::vector<Quaternion> m_orientations;
    };
    struct Place {
        Vector3 position;
        Vector3 direction;
        Quaternion orientation;
    };

    /// Measures on first use, so that it can be asked before it has woken.
    const Measurements& Measured() const;
    void Measure() const;
    void calculateLength() const;
    void getPositions() const;
    Place PlaceAt(float u) const;
    /// How many control points lie from the start of one section to that of the next.
    int Stride() const { return m_splineType == SplineType::Bezier ? 3 : 1; }

    Ref<Material> m_material;
    float m_width = 20;
    std::vector<ControlPoint> m_controlPoints;
    PlaneType m_lockToPlane = PlaneType::XZ;
    SplineType m_splineType = SplineType::Bezier;
    Ref<GameObject> m_prefab;
    float m_spacing = 10;
    int m_numPointsPerSection = 5;
    mutable std::optional<Measurements> m_measured;
};
