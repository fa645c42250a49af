/*
 * Decides whether a loading page is the expected redirect by splitting both addresses into parts
 * and comparing those, so that a lookalike host or a longer path segment does not pass as a plain
 * text prefix would.
 */
#include <cctype>
#include <optional>

#include "app/frontend/settings_and_social.h"
#include "engine/base/text.h"

namespace {

/// The parts of an address that decide where it leads.
struct Address {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string path;
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<Address> ParseAddress(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == url.npos || colon == 0) return std::nullopt;
    Address address{.scheme = Lower(url.substr(0, colon))};
    url.remove_prefix(colon + 3);
    const std::size_t authorityEnd = url.find_first_of("/?#");
    std::string_view authority = url.substr(0, authorityEnd);
    url = authorityEnd == url.npos ? std::string_view() : url.substr(authorityEnd);
    // Anything up to the last '@' is user information, not the host, and must not take part in the
    // comparison.
    if (const std::size_t at = authority.rfind('@'); at != authority.npos) authority.remove_prefix(at + 1);
    const std::size_t portStart = authority.rfind(':');
    if (portStart != authority.npos) {
        const std::optional<int> port = ParseInt(authority.substr(portStart + 1));
        if (!port || *port <= 0) return std::nullopt;
        address.port = *port;
        authority = authority.substr(0, portStart);
    } else {
        // Fills in the default port, so an https address without a port equals one that names 443.
        // Other schemes get 0.
        address.port = address.scheme == "https" ? 443 : address.scheme == "http" ? 80 : 0;
    }
    if (authority.empty()) return std::nullopt;
    address.host = Lower(authority);
    address.path = std::string(url.substr(0, url.find_first_of("?#")));
    return address;
}

bool Leads(const Address& page, const Address& redirect) {
    if (page.scheme != redirect.scheme || page.host != redirect.host || page.port != redirect.port) return false;
    // Trailing slashes are dropped first: a redirect path "/done/" becomes "/done", which accepts
    // "/done" and "/done/ok" but not "/donex". A bare "/" becomes empty and accepts any path on
    // that host.
    std::string_view wanted = redirect.path;
    while (wanted.ends_with('/')) wanted.remove_suffix(1);
    if (!page.path.starts_with(wanted)) return false;
    return page.path.size() == wanted.size() || page.path[wanted.size()] == '/';
}

}  // namespace

bool IsRedirect(const std::string& url, const std::string& redirect) {
    const std::optional<Address> wanted = ParseAddress(redirect);
    if (!wanted) return false;
    // The address is tried as given, then unescaped; one match is enough.
    for (const std::string& form : {url, PercentUnescape(url)})
        if (const std::optional<Address> page = ParseAddress(form); page && Leads(*page, *wanted)) return true;
    return false;
}
