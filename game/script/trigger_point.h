#pragma once

#include "engine/core.h"
#include "engine/physics/contact_listener.h"
#include "framework/scripting/quests/quest.h"

class Ship;

/// A volume that acts when something sails into it. See `TriggerPoint`.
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

/// A trigger point that carries the texts of a dialog for content to use.
class ShowDialog final : public TriggerPoint<ShowDialog> {
public:
    std::string Dialog;
    std::string TitleId;
    std::string DescriptionId;

private:
    REFLECTED(ShowDialog);
};

/// Starts its quest when a ship sails into a trigger of this kind. Every one of them hears every entry, so each starts
/// its own quest whichever of them was sailed into.
class ActivateQuest final : public TriggerPoint<ActivateQuest> {
public:
    Ref<Quest> QuestToActivate;

    void Awake() override;
    void OnDestroy() override;

private:
    REFLECTED(ActivateQuest);

    void HandleTriggerPoint(ActivateQuest& entered, Ship& ship);
};
