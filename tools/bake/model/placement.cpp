/*
 * Works out where the copies of a part go, and splits a part into sections. `Series` and `Scatter`
 * only give matrices, which the caller combines and applies, while `Breakup` changes the model
 * itself. Scattering onto chosen colours needs ground faces that already carry their swatch names,
 * and it may give fewer places than asked for, which the caller has to check.
 */
#include "tools/bake/model/placement.h"

#include <algorithm>
#include <utility>

#include "engine/reflection/reflect.h"
#include "tools/bake/model/land.h"

namespace Bake {

using namespace Engine;

REFLECT(Pose) {
    FIELD(at);
    FIELD(turn);
    FIELD(scale);
}

REFLECT(Series) {
    FIELD(count);
    FIELD(step);
    FIELD(turn);
}

REFLECT(Scatter) {
    FIELD(count);
    FIELD(around);
    FIELD(radius);
    FIELD(heights);
    FIELD(on);
    FIELD(spacing);
    FIELD(sizes);
    FIELD(tilt);
    FIELD(seed);
}

REFLECT(Breakup) {
    FIELD(around);
    FIELD(ragged);
}

namespace {

constexpr int kTriesPerCopy = 200;
constexpr float kLeastBackedArea = 0.5f;
constexpr float kInsideShade = 0.35f;

}  // namespace

std::vector<Matrix4> Series::Places() const {
    std::vector<Matrix4> places{Matrix4(1)};
    while (std::ssize(places) < count) places.push_back(Compose(step, turn, Vector3(1)) * places.back());
    return places;
}

std::vector<Matrix4> Scatter::Places(const Faces& ground) const {
    RandomGenerator random(seed);
    std::vector<Matrix4> places;
    // The cap on tries ends the loop when the area is too crowded or unsuitable: 5 copies get 1000
    // tries.
    for (int tries = 0; tries < count * kTriesPerCopy && std::ssize(places) < count; ++tries) {
        const Vector2 plan = around + random.InsideUnitCircle() * radius;
        Vector3 point(plan.x, random.Range(heights.x, heights.y), plan.y);
        if (!on.empty()) {
            const std::optional<Footing> footing = FindGround(ground, point);
            if (!footing || std::ranges::find(on, footing->swatch) == on.end()) continue;
            point.y += footing->height;
        }
        const auto crowds = [&](const Matrix4& other) { return Distance(Vector3(other[3]), point) < spacing; };
        if (std::ranges::any_of(places, crowds)) continue;

        const Vector2 lean = random.InsideUnitCircle() * tilt;
        const Quaternion rotation = Euler(lean.x, random.Range(0.0f, 360.0f), lean.y);
        places.push_back(Compose(point, rotation, Vector3(random.Range(sizes.x, sizes.y))));
    }
    return places;
}

void Breakup::Apply(Model& model) const {
    model.Flatten();
    // Sections are found by index below, so each point needs one, and `Flatten` must leave no
    // children in front of them.
    for (std::size_t i = 0; i < around.size(); ++i) model.children.push_back({Format("{0}_{1}", model.name, i)});

    RandomGenerator random;
    for (const Face& face : std::exchange(model.faces, {})) {
        // A face moves as a whole, so shifting its centre at random frays the border between
        // sections without tearing the face.
        const Vector3 place = face.Center() + random.InsideUnitSphere() * ragged;
        const auto nearest = std::ranges::min_element(around, {}, [&](const Vector3& p) { return Distance(p, place); });
        Faces& section = model.children[nearest - around.begin()].faces;
        section.push_back(face);
        if (Length(face.AreaNormal()) < kLeastBackedArea) continue;
        section.push_back(face.Reversed());
        section.back().color = (face.color * kInsideShade).WithAlpha(1);
    }
    for (Model& section : model.children) section.CenterPivot();
}

}  // namespace Bake
