/*
 * Holds a queue of sheets and shows the first of them as an instantiated view that covers the
 * game's input. A sheet added to an empty queue is built at once, and later ones wait until those
 * before them are gone. A button, Escape, the countdown and DismissSheet all end in Remove, which
 * drops the sheet, destroys its view and brings up the next. A frame hook drives Escape and the
 * countdown.
 */
#include "services/system_sheet.h"

#include <algorithm>
#include <deque>

#include "engine/assets/resources.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/input/input.h"
#include "engine/scene/objects.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text.h"

namespace Services {

using namespace Engine;

namespace {

constexpr std::string_view SheetTemplate = "System/Sheet";
constexpr std::string_view ButtonTemplate = "System/SheetButton";

/// The queue of sheets, and the view of the first.
class Sheets final : public Tracked {
public:
    SheetId Add(SystemSheet sheet) {
        // Ids count up from 1, so a caller can keep 0 for "no sheet".
        m_queue.push_back({++m_lastId, std::move(sheet)});
        if (m_queue.size() == 1) ShowFirst();
        return m_lastId;
    }

    void Remove(SheetId id) {
        // Must be asked before the erase, after which the front may be another sheet. A waiting
        // sheet leaves without touching the view.
        const bool wasShown = !m_queue.empty() && m_queue.front().id == id;
        std::erase_if(m_queue, [id](const Queued& queued) { return queued.id == id; });
        if (!wasShown) return;
        DestroyNow(m_view);
        ShowFirst();
    }

    void Update() {
        if (m_queue.empty()) return;
        const SystemSheet& sheet = m_queue.front().sheet;
        if (RawInput::KeyPressed(Key::Escape) && !sheet.choices.empty())
            return CloseAndRun(sheet.choices.back().chosen);
        if (sheet.duration <= 0) return;
        m_secondsLeft -= Time::UnscaledDeltaTime();
        if (m_secondsLeft <= 0) return CloseAndRun(sheet.expired);
        // Rounds up, so 0.2 seconds left still reads 1.
        TextOf(*m_view, "countdown").SetText(ToText(CeilToInt(m_secondsLeft)));
    }

private:
    struct Queued {
        SheetId id;
        SystemSheet sheet;
    };

    static Text& TextOf(const GameObject& root, std::string_view name) {
        const std::vector<Text*> texts = root.GetComponentsInChildren<Text>();
        const auto found = std::ranges::find(texts, name, &Text::Name);
        return Require(found == texts.end() ? nullptr : *found);
    }

    void ShowFirst() {
        if (!m_queue.empty()) BuildView(m_queue.front().sheet);
        // Also runs on an emptied queue, which is what gives the input back to the game.
        InputFeed::SetCovered(!m_queue.empty());
    }

    void BuildView(const SystemSheet& sheet) {
        // The countdown starts when the sheet comes up, so time spent waiting in the queue does
        // not count.
        m_secondsLeft = sheet.duration;
        m_view = &Instantiate(Require(Resources::Load<GameObject>(SheetTemplate)));
        KeepAcrossScenes(*m_view);
        TextOf(*m_view, "title").SetText(sheet.title);
        TextOf(*m_view, "lines").SetText(Join(sheet.lines, "\n"));

        Transform* row = m_view->GetTransform().Find("panel/choices");
        for (const SystemSheet::Choice& choice : sheet.choices) {
            Button& button = Instantiate(Require(Resources::Load<Button>(ButtonTemplate)), {.parent = row});
            button.GetGameObject().SetName(choice.name);
            TextOf(button.GetGameObject(), "label").SetText(choice.label);
            button.OnClick.Add(this, [this, chosen = choice.chosen] { CloseAndRun(chosen); });
        }
    }

    /// Takes a copy, since closing frees the sheet that holds the function.
    void CloseAndRun(std::function<void()> then) {  // NOLINT(performance-unnecessary-value-param)
        // Removing first means the next sheet is already up when the function runs, and a sheet
        // that the function asks for goes behind those waiting.
        Remove(m_queue.front().id);
        if (then) then();
    }

    std::deque<Queued> m_queue;
    SheetId m_lastId = 0;
    Ref<GameObject> m_view;
    float m_secondsLeft = 0;
};

WorldLocal<Sheets> sheets;
const FrameHook updateSheets(FramePhase::Services, [] {
    if (Sheets* made = sheets.IfMade()) made->Update();
});

}  // namespace

SheetId ShowSheet(SystemSheet sheet) { return sheets->Add(std::move(sheet)); }

void DismissSheet(SheetId id) { sheets->Remove(id); }

}  // namespace Services
