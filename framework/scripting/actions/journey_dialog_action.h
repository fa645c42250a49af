#pragma once

#include "framework/scripting/trees/node.h"
#include "framework/ui/dialogs/journey_data.h"

/// Shows pages one after the other. Any button that works turns the page; all but "button0" also do their own job.
class JourneyDialogAction final : public Kestrune::BT::ActionNode, public IButtonHandlerPriority {
public:
    const std::vector<JourneyData>& Data() const { return m_journeyData; }
    void SetData(std::vector<JourneyData> pages) { m_journeyData = std::move(pages); }

    void StartNode() override;
    void TickNode() override {}
    void StopNode() override;
    int Priority() const override { return ButtonHandler::High; }

private:
    REFLECTED(JourneyDialogAction);
    bool HandleButtonClick(std::string_view name, ButtonHandler& handler);
    static bool ButtonIsValid(const ButtonHandler& handler) { return handler.AcceptsClicks(); }
    /// False when no page is left.
    bool ShowNext();
    bool ShowPage();
    void HidePage();

    std::vector<JourneyData> m_journeyData;
    int m_index = 0;
    bool m_pageUp = false;
};
