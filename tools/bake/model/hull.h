#pragma once

#include <optional>

#include "engine/base/curve.h"
#include "tools/bake/model/shape.h"

namespace Bake {

/// How a part that was drawn on a straight ship is fitted to the curved one.
enum class Fit {
    deck,    ///< It follows the sheer and the rake.
    side,    ///< So too, and x counts outwards from the starboard planking.
    across,  ///< So too, and x runs from -1 to 1 between the two sides.
};
REFLECT_ENUM(Fit, deck, side, across);

/// The form of a ship, which all its hull shapes and fittings share.
struct Lines {
    REFLECTED_RECORD(Lines);
    Engine::Curve beam;     ///< Half the width, by z. Its keys are the stations at which planks bend.
    Engine::Curve section;  ///< The share of that width, by height.
    Engine::Curve sheer;    ///< How far the decks rise, by z. The waterline stays level.
    Engine::Curve rake;     ///< How far forward the frames lean per unit of height, by z.

    Vector3 Place(const Vector3& point, Fit fit) const;
    void Bend(Model& model, Fit fit) const;
};

/// A band of planks that reaches up to a height.
struct Strake {
    REFLECTED_RECORD(Strake);
    float to = 0;
    std::string color;
    int planks = 1;
};

/// A closed stretch of a ship between two heights: the main hull, or a castle on it.
struct Hull {
    REFLECTED_RECORD(Hull);
    Lines lines;                  ///< Given by the part, not by the shape's own keys.
    std::optional<Vector2> span;  ///< From and to z; the whole ship if left out.
    float from = 0;
    std::vector<Strake> strakes;
    float deck = 0;  ///< Its height. Strakes above it are bulwarks.
    float wall = 0.3f;
    int boards = 6;  ///< Of the deck, side by side.

    std::string Fault() const;
    Faces Build() const;

private:
    std::vector<float> Stations() const;
    /// Round the ship at a height: along the starboard side from the bow, and back along the port side.
    Ring Outline(float height, float inset, float v = 0) const;
    void AddDeck(Faces& faces) const;
};

}  // namespace Bake
