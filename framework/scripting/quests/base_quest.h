#pragma once

#include <optional>

#include "framework/core/unique_id.h"
#include "framework/scripting/quests/quest.h"

/// A quest whose state is saved, under an id that must never change once players have saves.
class BaseQuest : public Quest, public Kestrune::IUniqueIdProvider {
public:
    const std::string& UniqueId() const override { return m_uniqueId; }
    void SetUniqueId(std::string id) override { m_uniqueId = std::move(id); }

    /// Whether its state has been written or restored.
    bool Saved() const { return m_saved; }
    void SetSaved(bool saved) { m_saved = saved; }
    /// The states on reaching which it is saved.
    virtual std::vector<QuestState> AutoSaveStates() const { return {QuestState::Active, QuestState::Complete}; }
    /// Whether its first save waits for the journey's next save point.
    virtual bool DeferredSave() const { return false; }

    /// Its own data, as JSON that is stored with its state. `Load` gets "" when there is none.
    virtual void Load(std::string_view /*json*/) {}
    virtual std::optional<std::string> Save() const { return std::nullopt; }

    // For authoring.

    bool Expand = false;
    void AssignUniqueId() { Kestrune::UniqueId::CreateId(this); }
    bool EditorLocked() const { return m_editorLocked; }
    void SetEditorLocked(bool locked) { m_editorLocked = locked; }

private:
    REFLECTED(BaseQuest);

    std::string m_uniqueId;
    bool m_editorLocked = false;
    bool m_saved = false;
};

/// Which of a quest's trigger rewards the player has been shown, as an `AwardQuest::SavePacket`: bit i for reward i,
/// shared by rewards 32 apart.
struct ShownRewards {
    static std::string Write(const std::vector<Ref<QuestReward>>& rewards);
    /// Sets every reward's flag from the packet; an unreadable packet says none was shown.
    static void Read(std::string_view json, const std::vector<Ref<QuestReward>>& rewards, const Quest& quest);
};

/// A bundle of trigger rewards that remembers which of them the player has been shown.
class AwardQuest : public BaseQuest {
public:
    /// Each reward is one bit of the packet, and those past this many would share.
    static constexpr int MaxRewards = 32;

    /// The saved record: {"processed": bits}.
    struct SavePacket {
        int processed = 0;

        REFLECTED_RECORD(SavePacket);
    };

    Color guiColor() const override { return {0.8f, 0.8f, 0.2f}; }
    bool DeferredSave() const override { return m_deferSave; }
    void Load(std::string_view json) override;
    std::optional<std::string> Save() const override;

private:
    REFLECTED(AwardQuest);
    void Check(ContentCheck& check) const override;

    bool m_deferSave = false;
};
