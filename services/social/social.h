#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Services {

struct AccessToken {
    std::string TokenString;
    std::vector<std::string> Permissions;
};

/// The answer to any request. One that was neither refused nor cancelled has a `RawResult`.
struct SocialResult {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
    std::map<std::string, std::string> ResultDictionary;
};

enum class HttpMethod { Get, Post };

/// What a request posts.
struct SocialForm {
    struct File {
        std::string name;
        std::string bytes;
    };

    std::map<std::string, std::string> fields;
    std::map<std::string, File> files;
};

/// The social network: a login, invitations and sharing. Every callback comes on a later frame.
class ISocial {
public:
    using Callback = std::function<void(const SocialResult&)>;

    virtual ~ISocial() = default;

    virtual void Init(std::function<void()> initialised) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LogInWithReadPermissions(std::vector<std::string> permissions, Callback done) = 0;
    virtual void LogInWithPublishPermissions(std::vector<std::string> permissions, Callback done) = 0;
    virtual void LogOut() = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    bool IsLoggedIn() const { return CurrentAccessToken().has_value(); }

    virtual void AppInvite(std::string appLink, std::string previewPicture, Callback done) = 0;
    /// A POST of an "image" to "me/photos" answers with its "id", and a GET of that id with its "source".
    virtual void API(std::string query, HttpMethod method, Callback done, SocialForm form = {}) = 0;
    virtual void ShareLink(std::string link, std::string title, std::string description, std::string photo,
                           Callback done) = 0;
};

/// Here the login is a local account, the same on every device, and what is sent or shared goes to "social/" in the
/// data folder.
ISocial& FB();

}  // namespace Services
