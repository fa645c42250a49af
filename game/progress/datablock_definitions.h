#pragma once

#include "engine/core.h"

/// Named sets of key and value texts, each with an optional template.
class DatablockDefinitions final : public Asset {
public:
    struct DataPair {
        std::string Key;
        std::string Value;

        REFLECTED_RECORD(DataPair);
    };

    struct DataBlock {
        std::string Name;
        std::vector<DataPair> Data;
        Ref<GameObject> Prefab;

        /// The first pair of exactly this key, letter case included, or none.
        const DataPair* GetData(std::string_view key) const;

        REFLECTED_RECORD(DataBlock);
    };

    std::vector<DataPair> NameLookups;
    /// Shapes recorded as missing.
    std::vector<std::string> MissingShapes;
    std::vector<DataBlock> Data;

private:
    REFLECTED(DatablockDefinitions);
};

/// Names the data block that its object stands for.
class DatablockReference final : public Component {
public:
    std::string DatablockName;

private:
    REFLECTED(DatablockReference);
};
