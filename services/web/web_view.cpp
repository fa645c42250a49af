/*
 * Plays a browser by showing each page as a sheet. Load asks the web service for an answer, Arrive
 * announces the address, and Display builds the page, whose Continue button loads the redirect in
 * turn. The page is kept even while the view is hidden, so Show can put it up later.
 */
#include "services/web/web_view.h"

#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/world.h"
#include "services/service.h"

namespace Services {

using namespace Engine;

namespace {

std::optional<std::string> RedirectOf(std::string_view address) {
    constexpr std::string_view Key = "redirectUrl=";
    // The value runs to the next '&' or the end: "p?redirectUrl=a%2Fb&x=1" gives "a/b".
    const std::size_t start = address.rfind(Key);
    if (start == address.npos) return std::nullopt;
    address.remove_prefix(start + Key.size());
    return PercentUnescape(address.substr(0, address.find('&')));
}

}  // namespace

REFLECT(WebView, Component) {}

void WebView::Show(std::function<void()> shown) {
    m_visible = true;
    if (m_page.lines.empty()) {
        Display("Loading...");
    } else if (m_sheet == 0) {
        m_sheet = ShowSheet(m_page);
    }
    Defer([self = Ref(this), shown] {
        if (self && shown) shown();
    });
}

void WebView::Hide() {
    m_visible = false;
    DismissSheet(std::exchange(m_sheet, 0));
}

void WebView::Load(std::string address) {
    const int load = ++m_loads;
    const Ref self(this);
    Display("Loading...");
    Answer(
        Service::Web,
        [=] {
            if (self) self->Arrive(load, address);
        },
        [=] {
            if (self && self->m_loads == load) self->Display("The page could not be loaded.");
        });
}

void WebView::Arrive(int load, const std::string& address) {
    const Ref self(this);
    if (load == m_loads) OnLoadBegin(*this, address);
    // Asked again because a listener may have destroyed the view, or called Load or Stop, during
    // the event.
    if (!self || load != m_loads) return;
    const std::optional<std::string> redirect = RedirectOf(address);
    Display(redirect ? "Continue with the account kept on this computer?" : "There is nothing more here.", redirect);
}

void WebView::Display(std::string line, const std::optional<std::string>& redirect) {
    m_page = {.title = "Account", .lines = {std::move(line)}};
    if (redirect) m_page.choices.push_back({"web_continue", "Continue", [this, redirect] { Load(*redirect); }});
    m_page.choices.push_back({"web_close", "Close", [this] { Hide(); }});
    // The new sheet is queued before the old one is dismissed, so the input stays covered in
    // between.
    if (m_visible) DismissSheet(std::exchange(m_sheet, ShowSheet(m_page)));
}

}  // namespace Services
