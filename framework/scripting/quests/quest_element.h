#pragma once

#include "engine/core.h"

class Quest;

/// The role of an object whose data quest elements read. It raises its flag when that data changes, and the quest
/// manager lowers it again at its next poll.
class IElementDataProvider {
public:
    virtual ~IElementDataProvider() = default;

    bool HasUpdated() const { return m_hasUpdated; }
    void SetHasUpdated(bool updated) { m_hasUpdated = updated; }

private:
    bool m_hasUpdated = false;
};

/// The base of what a quest is built from. It holds its own progress, so it serves one quest only.
class QuestElement : public Asset {
public:
    /// Set when the manager files it, or before it is applied as a reward.
    Ref<Quest> quest;

    virtual QuestElement& Clone() const { return CopyAsset(*this); }
    /// Forgets its progress.
    virtual void Initialise() {}
    /// Reads a provider that has changed, if it is of a kind that it knows.
    virtual void UpdateElement(IElementDataProvider&) {}

private:
    REFLECTED(QuestElement);
};

/// A condition for becoming active. It is asked only when a provider has updated it or its quest was queued.
class QuestTrigger : public QuestElement {
public:
    virtual bool Actived() const = 0;

private:
    REFLECTED(QuestTrigger);
};

/// Something that has to happen for a quest to complete.
class QuestRequirement : public QuestElement {
public:
    /// From 0 to 1.
    virtual float Progress() const = 0;
    virtual std::string DebugDescription() const { return Format("{0} ({1})", Name(), GetType().Name()); }

private:
    REFLECTED(QuestRequirement);
};

/// Something that a quest grants.
class QuestReward : public QuestElement {
public:
    virtual void ApplyReward() = 0;

    /// Set by the flow that has shown it to the player.
    bool Processed() const { return m_processed; }
    void SetProcessed(bool processed) { m_processed = processed; }

private:
    REFLECTED(QuestReward);

    bool m_processed = false;
};
