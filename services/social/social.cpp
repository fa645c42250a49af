/*
 * Acts as a social service on this computer: it logs in, posts to a journal and keeps pictures as
 * files. Requests pass through Answer, and those the player must agree to then go through Confirm,
 * which shows a sheet and calls back with success or cancellation. The granted permissions are the
 * shared state: logging in adds to them, and they decide whether there is a token and whether a
 * picture may be posted.
 */
#include "services/social/social.h"

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/stored_value.h"
#include "engine/scene/world.h"
#include "services/journal.h"
#include "services/service.h"
#include "services/system_sheet.h"

namespace Services {

using namespace Engine;

namespace {

/// It opens nothing, so it is no secret; it only has to be the same wherever the player logs in.
constexpr std::string_view AccountName = "local-account";
constexpr std::string_view PublishPermission = "publish_actions";

/// What the player has allowed; empty while logged out.
StoredValue<std::vector<std::string>> granted("social/login.json");

SocialResult Success(const std::map<std::string, std::string>& values = {}) {
    return {{}, false, Json::Write(values), values};
}

/// Ids are hexadecimal, so no request can name a file outside the album.
std::filesystem::path PhotoFile(const std::string& id) {
    // An id such as "../login" fails at its first character, and capitals fail too. The empty path
    // stands for a refused id, and below for a missing data folder.
    if (id.empty() || id.find_first_not_of("0123456789abcdef") != id.npos) return {};
    return Application::DataFolder().empty() ? "" : Application::DataFolder() / "social" / (id + ".png");
}

class LocalSocial final : public ISocial {
public:
    void Init(std::function<void()> initialised) override {
        const auto finish = [this, initialised] {
            m_initialised = true;
            initialised();
        };
        // The same function serves as work and as fail, so starting up completes without the
        // network too; only a request that is never answered leaves it undone.
        Answer(Service::Social, finish, finish);
    }
    bool IsInitialized() const override { return m_initialised; }

    void LogInWithReadPermissions(std::vector<std::string> permissions, Callback done) override {
        LogIn("Devices that log in and use the same cloud file share their progress.", permissions, done);
    }
    void LogInWithPublishPermissions(std::vector<std::string> permissions, Callback done) override {
        LogIn("Allow the game to put pictures in your album?", permissions, done);
    }
    void LogOut() override { granted.Edit().clear(); }

    std::optional<AccessToken> CurrentAccessToken() const override {
        // Needs Init to have finished, even if an earlier run left permissions stored.
        if (!m_initialised || granted.Get().empty()) return std::nullopt;
        return AccessToken{std::string(AccountName), granted.Get()};
    }

    void AppInvite(std::string appLink, std::string previewPicture, Callback done) override {
        Confirm("Invite friends", "The invitation is kept in your outbox, on this computer.", "Invite", done, [=] {
            Post("invite", {{"link", appLink}, {"picture", previewPicture}});
        });
    }

    void ShareLink(std::string link, std::string title, std::string description, std::string photo,
                   Callback done) override {
        Confirm("Share", description, "Share", done, [=] {
            Post("share", {{"link", link}, {"title", title}, {"description", description}, {"photo", photo}});
        });
    }

    void API(std::string query, HttpMethod method, Callback done, SocialForm form) override {
        // Cuts off the query string: "me/photos?x=1" becomes "me/photos".
        const std::string path = query.substr(0, query.find('?'));
        // Captures copies, as the work runs on a later frame, when the arguments are gone.
        Request(done, [=] { done(method == HttpMethod::Post ? PostPhoto(path, form) : FindPhoto(path)); });
    }

private:
    static void Request(const Callback& done, std::function<void()> work) {
        Answer(Service::Social, std::move(work), [done] { done({.Error = "The service cannot be reached"}); });
    }

    static void Confirm(const std::string& title, std::string line, std::string action, const Callback& done,
                        const std::function<void()>& accepted) {
        // The accepted work comes before the callback, so after a login done already finds the new
        // permissions.
        const auto accept = [=] {
            accepted();
            done(Success());
        };
        const auto cancel = [done] { done({.Cancelled = true}); };
        // The sheet waits for the service's answer: when that fails, the player is asked nothing
        // and done gets the error.
        Request(done, [=] {
            ShowSheet({title, {line}, {{"social_accept", action, accept}, {"social_cancel", "Cancel", cancel}}});
        });
    }

    static void LogIn(std::string line, const std::vector<std::string>& permissions, const Callback& done) {
        Confirm("Local account", std::move(line), "Log in", done, [permissions] {
            for (const std::string& permission : permissions) {
                // Logging in again adds to what was granted: with "a" held, asking for "a" and "b"
                // adds only "b".
                if (!Contains(granted.Get(), permission)) granted.Edit().push_back(permission);
            }
        });
    }

    static void Post(std::string kind, const std::map<std::string, std::string>& details) {
        Node entry = CodecOf<std::map<std::string, std::string>>().Write(&details);
        entry.Set("kind", Node::Text(std::move(kind)));
        AppendToJournal("social/outbox", std::move(entry));
    }

    static SocialResult PostPhoto(const std::string& path, const SocialForm& form) {
        const SocialForm::File* image = FindValue(form.files, "image");
        if (path != "me/photos" || !image) return {.Error = "Unknown request"};
        if (!Contains(granted.Get(), PublishPermission)) return {.Error = "Publishing has not been allowed"};
        // The id comes from the content, so the same picture posted twice lands in one file.
        const std::string id = Md5Hex(image->bytes);
        if (PhotoFile(id).empty() || !WriteFile(PhotoFile(id), image->bytes))
            return {.Error = "The album is not writable"};
        return Success({{"id", id}});
    }

    static SocialResult FindPhoto(const std::string& id) {
        std::error_code ignored;
        // A malformed id gives an empty path, which does not exist, so it gets the same answer as
        // an unknown one.
        if (!std::filesystem::exists(PhotoFile(id), ignored)) return {.Error = "Unknown request"};
        return Success({{"id", id}, {"source", "file://" + PhotoFile(id).string()}});
    }

    bool m_initialised = false;
};

WorldLocal<LocalSocial> social;

}  // namespace

ISocial& FB() { return *social; }

}  // namespace Services
