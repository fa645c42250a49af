#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/object.h"

namespace Engine {

class Reader;

/// A field that names a sound group, or none when it is empty. Content writes plain text, which `skerrow-check` checks.
struct SoundName {
    std::string text;

    bool Empty() const { return text.empty(); }
    operator std::string_view() const { return text; }
    void Check(ContentCheck& check) const;

private:
    REFLECTED_RECORD(SoundName);
    void Read(Reader& reader, const Node& node);
};

/// The same for a bus.
struct BusName {
    std::string text;

    operator std::string_view() const { return text; }
    void Check(ContentCheck& check) const;

private:
    REFLECTED_RECORD(BusName);
    void Read(Reader& reader, const Node& node);
};

}  // namespace Engine
