#include "engine/scene/event_list.h"

#include "engine/reflection/reflect.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded.h"

namespace Engine {
namespace {

/// The target itself if it has the method, else the first of its components that has.
Object* FindReceiver(Object* target, std::string_view method) {
    if (target->GetType().FindMethod(method)) return target;
    const GameObject* object = Cast<GameObject>(target);
    for (int i = 0; object && i < object->ComponentCount(); ++i) {
        if (object->ComponentAt(i).GetType().FindMethod(method)) return &object->ComponentAt(i);
    }
    return nullptr;
}

}  // namespace

REFLECT(EventList) {
    FIELD(m_calls);
    READER(Read);
}

REFLECT(EventList::Call) {
    FIELD(target);
    FIELD(method);
    FIELD(argument);
    READER(Read);
}

void EventList::Read(Reader& reader, const Node& node) { reader.Read(node, m_calls); }

void EventList::Call::Read(Reader& reader, const Node& node) {
    reader.AllowOnly(node, {"target", "call", "with"});
    if (!node.Find("target") || !node.Find("call")) return reader.Expected(node, "{target: ..., call: ...}");
    reader.Read(node, "target", target);
    reader.Read(node, "call", method);
    if (!target) return;

    target = FindReceiver(target, method);
    if (!target) return reader.Problem(node, "the target has no method \"{0}\"", method);
    if (const Node* with = node.Find("with")) {
        const Codec* codec = target->GetType().FindMethod(method)->argument();
        if (!codec) return reader.Problem(*with, "{0} takes no argument", method);
        argument = codec->ReadValue(*with, reader);
    }
}

void EventList::Add(Object& target, std::string method, Value argument) {
    Object& receiver = Require(FindReceiver(&target, method));
    m_calls.push_back({&receiver, std::move(method), std::move(argument)});
}

void EventList::Invoke(const Value& argument) const {
    for (const Call& call : std::vector(m_calls)) {
        if (!call.target) continue;
        Guarded(Cast<SceneElement>(call.target), [&] {
            const Method& method = *call.target->GetType().FindMethod(call.method);
            if (!method.call(*call.target, call.argument.IsNone() ? argument : call.argument)) {
                throw std::invalid_argument(call.method + " was called with the wrong kind of argument");
            }
        });
    }
}

}  // namespace Engine
