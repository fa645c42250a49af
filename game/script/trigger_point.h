#pragma once

#include "engine/core.h"
#include "engine/physics/contact_listener.h"
#include "framework/scripting/quests/quest.h"
#include "game/combat/ship.h"

/// A volume that tells when a ship sails into it. `T` is the trigger's own class: each class has its own listeners.
template <class T>
class TriggerPoint : public Component, public ContactListener {
public:
    /// The trigger and the ship that entered it; shared by every trigger of the class.
    static inline WorldLocal<Event<T&, Ship&>> OnTriggerPoint;

    void OnTriggerEnter(Collider& other) override {
        Ship* ship = other.GetComponentInParent<Ship>(Inactive::Include);
        Log::Info("{0} has entered {1}", other.Name(), Name());
        if (ship && OnTriggerPoint->HasHandlers()) (*OnTriggerPoint)(static_cast<T&>(*this), *ship);
        TriggerPointEntered(ship);
    }

protected:
    /// With none when what entered is no ship.
    virtual void TriggerPointEntered([[maybe_unused]] Ship* ship) {}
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
