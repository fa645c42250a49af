/*
 * Lists the records of key and value texts for reflection and finds a pair by walking a block's
 * list in order.
 */
#include "game/progress/datablock_definitions.h"

#include <algorithm>

#include "engine/reflection/reflect.h"

REFLECT(DatablockDefinitions::DataPair) {
    FIELD(Key);
    FIELD(Value);
}

REFLECT(DatablockDefinitions::DataBlock) {
    FIELD(Name);
    FIELD(Data);
    FIELD(Prefab);
}

REFLECT(DatablockDefinitions, Asset) {
    FIELD(NameLookups);
    FIELD(MissingShapes);
    FIELD(Data);
}

REFLECT(DatablockReference, Component) { FIELD(DatablockName); }

const DatablockDefinitions::DataPair* DatablockDefinitions::DataBlock::GetData(std::string_view key) const {
    const auto found = std::ranges::find(Data, key, &DataPair::Key);
    // Points into Data, so a change to that vector can leave it dangling.
    return found == Data.end() ? nullptr : &*found;
}
