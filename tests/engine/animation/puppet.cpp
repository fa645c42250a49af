/*
 * Registers the puppet's members by name, so that clips can drive its fields and call its private
 * method.
 */
#include "tests/engine/animation/puppet.h"

#include "engine/reflection/reflect.h"

REFLECT(TestPuppet, Component) {
    FIELD(alpha);
    FIELD(tint);
    FIELD(offset);
    METHOD(Cue);
}

void TestPuppet::Cue(std::string id) {
    cues.push_back(std::move(id));
    onCue();
}
