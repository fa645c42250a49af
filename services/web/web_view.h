#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "services/system_sheet.h"

namespace Services {

/// A browser inside the game.
class IWebView {
public:
    virtual ~IWebView() = default;

    /// Raised on a later frame for each page, also one that the last page leads to.
    Engine::Event<IWebView&, const std::string&> OnLoadBegin;

    /// `shown` runs once the view has come up.
    virtual void Show(std::function<void()> shown) = 0;
    virtual void Hide() = 0;
    virtual void Load(std::string address) = 0;
    /// Gives up the page that has begun to load.
    virtual void Stop() = 0;
};

/// The local web view, which fetches nothing. Every address is the same plain account page, whose button leads to the
/// address's last "redirectUrl", as a finished login would.
class WebView final : public Engine::Component, public IWebView {
public:
    void Show(std::function<void()> shown) override;
    void Hide() override;
    void Load(std::string address) override;
    void Stop() override { ++m_loads; }

private:
    REFLECTED(WebView);
    void OnDestroy() override { Hide(); }

    void Arrive(int load, const std::string& address);
    void Display(std::string line, const std::optional<std::string>& redirect = {});

    bool m_visible = false;
    /// Counts loads and stops, so that a page which was given up is known when it arrives.
    int m_loads = 0;
    SystemSheet m_page;
    SheetId m_sheet = 0;
};

}  // namespace Services
