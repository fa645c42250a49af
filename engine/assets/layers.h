#pragma once

#include <string>
#include <string_view>

#include "engine/scene/game_object.h"

namespace Engine {

class Reader;

/// -1 when the project settings name no such layer.
int NameToLayer(std::string_view name);
/// Empty for a layer without a name.
std::string LayerToName(int layer);
/// A layer as content gives it, by name; -1, reported, when there is no such layer.
int ReadLayer(Reader& reader, const Node& node);

/// A set of layers. Content writes a list of names, `all`, or `{except: [names]}`.
struct LayerMask {
    unsigned bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < LayerCount ? 1u << layer : 0}; }
    /// A name that is no layer adds nothing.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Has(int layer) const { return bits & Of(layer).bits; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;

private:
    REFLECTED_RECORD(LayerMask);
    void Read(Reader& reader, const Node& node);
};

}  // namespace Engine
