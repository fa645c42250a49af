/*
 * Translates layers between name and number through the table in the project settings, and reads
 * masks from content by that table. An unknown name becomes -1, which `LayerMask::Of` turns into
 * no bits, so it can pass through a mask without harm to the others.
 */
#include "engine/assets/layers.h"

#include "engine/assets/project_settings.h"
#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {

int NameToLayer(std::string_view name) {
    const int* layer = FindValue(ProjectSettings::Get().Layers, std::string(name));
    return layer ? *layer : -1;
}

std::string LayerToName(int layer) {
    const auto* entry =
        FindIf(ProjectSettings::Get().Layers, [layer](const auto& each) { return each.second == layer; });
    return entry ? entry->first : std::string();
}

int ReadLayer(Reader& reader, const Node& node) {
    const int layer = NameToLayer(node.text);
    if (layer < 0) reader.Expected(node, Format("a layer that {0} names", ProjectSettings::Path));
    return layer;
}

REFLECT(LayerMask) {
    FIELD(bits);
    READER(Read);
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(NameToLayer(name));
    return mask;
}

void LayerMask::Read(Reader& reader, const Node& node) {
    if (node.IsList()) {
        // A list replaces what the mask held before.
        bits = 0;
        for (const Node& name : node.items) bits |= Of(ReadLayer(reader, name)).bits;
    } else if (node.text == "all") {
        *this = All();
    } else if (const Node* excepted = node.Find("except"); excepted && node.items.size() == 1) {
        // The inner node may take each of the forms itself: `{except: all}` sets every bit and
        // then flips them to none.
        Read(reader, *excepted);
        bits = ~bits;
    } else {
        reader.Expected(node, "[layers], all or {except: [layers]}");
    }
}

}  // namespace Engine
