#pragma once

#include "engine/core.h"
#include "engine/physics/contact_listener.h"

class Ship;

/// A volume on a route that acts when something sails into it. See `TriggerPoint`.
class TriggerPointBase : public Component, public ContactListener {
protected:
    /// Every time something enters; `ship` is none when it belongs to no ship.
    virtual void TriggerPointEntered(Ship* /*ship*/) {}

private:
    REFLECTED(TriggerPointBase);
    void OnTriggerEnter(Collider& other) final;
    /// Tells the listeners of the concrete class.
    virtual void Raise(Ship& ship) = 0;
};

/// The base of a trigger class `T`: all triggers of one class share one list of listeners, told of every ship that
/// enters any of them.
template <class T>
class TriggerPoint : public TriggerPointBase {
public:
    static Event<T&, Ship&>& OnTriggerPoint() { return *s_onTriggerPoint; }

private:
    void Raise(Ship& ship) final { (*s_onTriggerPoint)(static_cast<T&>(*this), ship); }

    static inline WorldLocal<Event<T&, Ship&>> s_onTriggerPoint;
};
