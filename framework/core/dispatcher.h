#pragma once

#include <cstdint>

#include "engine/core.h"

/// The name of a message as a number. One name is one object for the whole run.
class Hash {
public:
    static constexpr const Hash* NullHash = nullptr;

    explicit Hash(const Hash* parent) : m_uHash(parent ? parent->m_uHash : 0) {}

    /// The case of ASCII letters does not change the number. A name that is already known ignores the parent.
    static const Hash& MakeHash(const std::string& name, const Hash* uParentHashValue = NullHash);

    std::int32_t Number() const { return m_uHash; }

private:
    std::int32_t m_uHash;
};

/// What `Dispatcher` hands to a receiver's "ProcessMessage".
class Message {
public:
    Message(Component* sender, Component& receiver, const Hash& hash, Object* data)
        : m_Hash(&hash), m_Sender(sender), m_Receiver(&receiver), m_Data(data) {}

    Component* Sender() const { return m_Sender; }
    Component* Receiver() const { return m_Receiver; }
    const Hash& Msg() const { return *m_Hash; }
    Object* Data() const { return m_Data; }
    float DispatchTime() const { return m_fDispatchTime; }

    Component* getSender() const { return Sender(); }
    Component* getReceiver() const { return Receiver(); }
    const Hash& getMessage() const { return Msg(); }

private:
    const Hash* m_Hash;
    float m_fDispatchTime = 0;
    Ref<Component> m_Sender;
    Ref<Component> m_Receiver;
    Ref<Object> m_Data;
};

namespace Dispatcher {

/// Logs an error when nothing on the receiver's object takes the message.
void SendMessage(Component* from, Component& to, const Hash& msg, Object* data = nullptr);

}  // namespace Dispatcher
