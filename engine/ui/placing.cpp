/*
 * Reads the small placing values from content, either as lists of fractions or as names looked up
 * in two fixed tables. Points serves both Alignment and Anchors, while Spans serves Anchors alone.
 * A name found in neither table is reported through the reader and leaves the value as it was.
 */
#include "engine/ui/placing.h"

#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

using Names = std::map<std::string, Vector4, std::less<>>;

// Both corners of a point coincide, so Anchors can take the whole entry and Alignment just its
// first two numbers.
const Names& Points() {
    static const Names names{
        {"top_left", {0, 1, 0, 1}},    {"top", {0.5, 1, 0.5, 1}},        {"top_right", {1, 1, 1, 1}},
        {"left", {0, 0.5, 0, 0.5}},    {"center", {0.5, 0.5, 0.5, 0.5}}, {"right", {1, 0.5, 1, 0.5}},
        {"bottom_left", {0, 0, 0, 0}}, {"bottom", {0.5, 0, 0.5, 0}},     {"bottom_right", {1, 0, 1, 0}}};
    return names;
}

// Corners are min x, min y, max x, max y: top_edge goes from (0, 1) to (1, 1), so it stretches
// along x only.
const Names& Spans() {
    static const Names names{{"fill", {0, 0, 1, 1}},      {"top_edge", {0, 1, 1, 1}},   {"bottom_edge", {0, 0, 1, 0}},
                             {"left_edge", {0, 0, 0, 1}}, {"right_edge", {1, 0, 1, 1}}, {"row", {0, 0.5, 1, 0.5}},
                             {"column", {0.5, 0, 0.5, 1}}};
    return names;
}

}  // namespace

REFLECT(Alignment) {
    FIELD(point);
    READER(Read);
}

void Alignment::Read(Reader& reader, const Node& node) {
    if (node.IsList()) return reader.Read(node, point);
    const Vector4* named = FindValue(Points(), node.text);
    if (!named) return reader.Expected(node, "[x, y] or a point such as top_left, bottom or center");
    point = Vector2(*named);
}

REFLECT(Anchors) {
    FIELD(min);
    FIELD(max);
    READER(Read);
}

void Anchors::Read(Reader& reader, const Node& node) {
    // Starts from the present corners, so the error branch writes back what was there.
    Vector4 corners(min, max);
    if (node.IsList() && node.items.size() == 2) {
        reader.Read(node, min);
        // Two numbers make a point: [0, 1] becomes the corners 0, 1, 0, 1, the same as top_left.
        corners = {min, min};
    } else if (node.IsList()) {
        reader.Read(node, corners);
    } else if (const Vector4* point = FindValue(Points(), node.text)) {
        corners = *point;
    } else if (const Vector4* span = FindValue(Spans(), node.text)) {
        corners = *span;
    } else {
        reader.Expected(node, "a list of fractions or an anchor such as top_left, center, fill or top_edge");
    }
    min = {corners.x, corners.y};
    max = {corners.z, corners.w};
}

REFLECT(Padding) {
    FIELD(left);
    FIELD(right);
    FIELD(top);
    FIELD(bottom);
    READER(Read);
}

void Padding::Read(Reader& reader, const Node& node) {
    if (node.IsMap()) return reader.ReadFields(node, *this);
    // The first number goes to left and right, the second to top and bottom: [20, 8] gives 20, 20,
    // 8, 8.
    Vector2 both(left, top);
    reader.Read(node, both);
    *this = {both.x, both.x, both.y, both.y};
}

}  // namespace Engine
