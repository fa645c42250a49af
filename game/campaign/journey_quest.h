#pragma once

#include "framework/scripting/quests/base_quest.h"
#include "framework/ui/dialogs/journey_data.h"
#include "game/campaign/journey_flow_provider.h"
#include "game/progress/quest_serialization.h"

/// A step of the journey: pages of dialog, or the tag of a behaviour tree that plays it instead. Its record is
/// written when it completes, at the next journey save point unless it was saved before.
class JourneyQuest : public BaseQuest, public IJourneyFlowProvider {
public:
    const std::vector<JourneyData>& Data() const { return m_journeyData; }
    void SetData(std::vector<JourneyData> pages) { m_journeyData = std::move(pages); }
    /// The page on show; none past the last.
    const JourneyData* CurrentData() const {
        return HasIndex(m_journeyData, m_index) ? &m_journeyData[m_index] : nullptr;
    }
    const std::string& FlowTag() const override { return m_flowTag; }
    void SetFlowTag(std::string tag) { m_flowTag = std::move(tag); }

    /// From the first page.
    void Show();
    /// False, with no page up, after the last.
    bool ShowNext();
    /// Takes the page down, if one is up: each page's filter is popped once, and only that page's.
    void Hide();
    bool PageUp() const { return m_pageUp; }

    Color guiColor() const override { return {1, 0.7f, 0.0157f, 1}; }
    std::vector<QuestState> AutoSaveStates() const override { return {QuestState::Complete}; }
    bool DeferredSave() const override { return m_deferSave; }

private:
    REFLECTED(JourneyQuest);

    std::vector<JourneyData> m_journeyData;
    std::string m_flowTag;
    bool m_deferSave = true;
    int m_index = 0;
    bool m_pageUp = false;
};

/// Where the journey is saved: it completes as soon as it activates, and its save writes the records that waited.
class JourneySavePointQuest final : public BaseQuest, public IJourneySavePoint {
public:
    Color guiColor() const override { return {0, 1, 1, 1}; }
    void Activated() override;

private:
    REFLECTED(JourneySavePointQuest);
};
