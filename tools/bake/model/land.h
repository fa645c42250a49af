#pragma once

#include <optional>

#include "tools/bake/model/shape.h"

namespace Bake {

/// A contour of an island, and the ground from it to the next one inland.
struct Contour {
    REFLECTED_RECORD(Contour);
    float at = 1;  ///< Its share of the island's radius.
    float height = 0;
    std::string color;
    float rough = 0;  ///< How far its height may stray.
};

/// A round patch of an island that is raised, or levelled for building on.
struct Patch {
    REFLECTED_RECORD(Patch);
    Vector2 at;  ///< x and z.
    float radius = 10;
    float height = 0;
    std::string color;
};

/// An island around the origin: contours inside a wandering coast, open underneath.
struct Land {
    REFLECTED_RECORD(Land);
    Vector2 radius{50};
    std::vector<Contour> contours;  ///< From under the sea inwards.
    std::vector<Patch> hills;
    std::vector<Patch> flats;
    float coast = 0.25f;  ///< The share of the radius by which bays and capes stray.
    float cell = 7;       ///< About the width of a face.
    float steep = 42;     ///< Ground steeper than this many degrees is "cliff".
    int seed = 0;

    std::string Fault() const;
    Faces Build() const;

private:
    std::vector<Contour> FinerContours() const;
    Vector3 PointAt(const Contour& contour, float turn) const;
    void Cover(Face& face) const;
};

/// A point of the ground.
struct Footing {
    float height = 0;
    std::string swatch;
};

/// The highest ground among the faces at that x and z.
std::optional<Footing> FindGround(const Faces& faces, const Vector3& place);

}  // namespace Bake
