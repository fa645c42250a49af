/*
 * Turns one map of a recipe into a checked `Part` and the faces of its shapes. `PartKeys` and
 * `BuildShapes` sort the map's keys by the same table, so a shape's key never reaches the fields
 * of the part. `Fault` has to come back empty before the part is used, as later steps rely on its
 * counts and on a breakup having points.
 */
#include "tools/bake/model/part.h"

#include "engine/reflection/reflect.h"
#include "tools/bake/model/land.h"
#include "tools/bake/model/sheets.h"
#include "tools/bake/model/solids.h"

namespace Bake {

using namespace Engine;

REFLECT(Part, Pose) {
    FIELD(name);
    FIELD(use);
    FIELD(color);
    FIELD(palette);
    FIELD(lines);
    FIELD(each);
    FIELD(repeat);
    FIELD(scatter);
    FIELD(grounded);
    FIELD(fit);
    FIELD(mirror);
    FIELD(merge);
    FIELD(breakup);
    FIELD(axes);
    FIELD(centered);
}

namespace {

template <class Shape>
Faces BuildShape(const Node& node, const Lines& lines, Reader& reader) {
    Shape shape;
    // Set before the read, so that the node's own keys can replace the lines handed down.
    if constexpr (requires { shape.lines; }) shape.lines = lines;
    reader.Read(node, shape);
    const std::string fault = shape.Fault();
    if (fault.empty()) return shape.Build();
    reader.Problem(node, "{0}", fault);
    return {};
}

// `PartKeys` leaves out the keys listed here, so a new shape must not share its key with a field
// of `Part`.
const std::map<std::string, Faces (*)(const Node&, const Lines&, Reader&)> kShapes{
    {"ball", BuildShape<Ball>},   {"block", BuildShape<Block>}, {"box", BuildShape<Box>},
    {"cloth", BuildShape<Cloth>}, {"hull", BuildShape<Hull>},   {"land", BuildShape<Land>},
    {"lathe", BuildShape<Lathe>}, {"leaf", BuildShape<Leaf>},   {"net", BuildShape<Net>},
    {"plate", BuildShape<Plate>}, {"rope", BuildShape<Rope>},   {"slab", BuildShape<Slab>},
    {"tube", BuildShape<Tube>}};

}  // namespace

std::string Part::Fault() const {
    if (!IsCount(repeat.count, 1) || (scatter && !IsCount(scatter->count, 1))) {
        return Format("a part has 1 to {0} copies", kMaxCount);
    }
    if (name.empty() && (breakup || axes || centered)) return "only a part with a name has a pivot or breaks up";
    return breakup && breakup->around.empty() ? "a breakup needs points to gather its sections around" : "";
}

// The name comes first, since `Breakup::Apply` names its sections after it. Merging comes before
// centring, so that the pivot is taken from the merged contents.
void Part::MakeNode(Model& model) const {
    model.name = name;
    if (merge) model.Flatten();
    if (centered) model.CenterPivot();
    if (breakup) breakup->Apply(model);
    if (axes) {
        model.forward = *axes * Axis::Forward;
        model.up = *axes * Axis::Up;
    }
}

Node PartKeys(const Node& node) {
    Node keys = Node::Map();
    keys.where = node.where;
    for (const Node& item : node.items) {
        if (item.key != "parts" && item.key != "pieces" && !kShapes.contains(item.key)) keys.items.push_back(item);
    }
    return keys;
}

Faces BuildShapes(const Node& node, const Lines& lines, Reader& reader) {
    Model shapes;
    for (const Node& item : node.items) {
        const auto shape = kShapes.find(item.key);
        if (shape != kShapes.end()) shapes.Add({.faces = shape->second(item, lines, reader)});
    }
    return shapes.faces;
}

}  // namespace Bake
