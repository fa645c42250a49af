/*
 * Keeps application-wide settings in one asset and hands them out through plain accessors. The
 * single flag m_amazonBuild decides both the store's name and the link to the game's page, so the
 * two agree.
 */
#pragma once

#include "framework/core/settings.h"
#include "framework/ui/localisation/font_setting.h"

/// The application's name, its links, its font presets and the keys of outside services.
class KestruneSettings final : public Settings<KestruneSettings> {
public:
    /// Where the game is found in the stores and on social networks.
    struct UrlSettings {
        std::string m_appleStoreUrl;
        std::string m_playStoreUrl;
        std::string m_amazonStoreUrl;
        std::string m_wp8StoreUrl;
        std::string m_facebookUrl;
        std::string m_googlePlusUrl;
        std::string m_twitterUrl;

        REFLECTED_RECORD(UrlSettings);
    };

    /// In the active language.
    std::string AppName() const;
    int DefaultScreenWidth() const { return m_defaultScreenWidth; }
    // Stores the width as given. The range of 320 to 16384 is declared with the reflected field,
    // not here.
    void SetDefaultScreenWidth(int width) { m_defaultScreenWidth = width; }
    int DefaultScreenHeight() const { return m_defaultScreenHeight; }
    void SetDefaultScreenHeight(int height) { m_defaultScreenHeight = height; }
    const std::vector<FontSetting>& FontSettings() const { return m_fontSettings; }

    bool IsAmazonBuild() const { return m_amazonBuild; }
    // There are just two answers: a build without the Amazon flag counts as Google's, whatever
    // device it runs on.
    std::string Store() const { return m_amazonBuild ? "amazon" : "google"; }
    // Gives a reference into m_urls, empty if content left that link out. It must follow the same
    // flag as Store.
    const std::string& getAppUrl() const { return m_amazonBuild ? m_urls.m_amazonStoreUrl : m_urls.m_playStoreUrl; }
    const std::string& getAmazonAppId() const { return m_amazonAppId; }
    const std::string& getAdMobAppId() const { return m_admobAppId; }
    const std::string& AzureUrl() const { return m_azureUrl; }
    const std::string& AzureKey() const { return m_azureKey; }

private:
    REFLECTED(KestruneSettings);
    void Check(ContentCheck& check) const override;

    std::string m_appName;  ///< A text id.
    bool m_amazonBuild = false;
    std::string m_azureUrl;
    std::string m_azureKey;
    int m_defaultScreenWidth = 1024;
    int m_defaultScreenHeight = 768;
    UrlSettings m_urls;
    std::vector<FontSetting> m_fontSettings;
    std::string m_amazonAppId;
    std::string m_admobAppId;
};
