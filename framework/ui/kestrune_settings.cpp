/*
 * Declares the settings that content can fill in and resolves the application's name. The name is
 * stored as a text id, so AppName looks it up on each call and follows a change of language, while
 * Check reports languages that lack it.
 */
#include "framework/ui/kestrune_settings.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"

REFLECT(KestruneSettings::UrlSettings) {
    FIELD(m_appleStoreUrl);
    FIELD(m_playStoreUrl);
    FIELD(m_amazonStoreUrl);
    FIELD(m_wp8StoreUrl);
    FIELD(m_facebookUrl);
    FIELD(m_googlePlusUrl);
    FIELD(m_twitterUrl);
}

REFLECT(KestruneSettings, Asset) {
    FIELD(m_appName);
    FIELD(m_amazonBuild);
    FIELD(m_azureUrl);
    FIELD(m_azureKey);
    FIELD(m_defaultScreenWidth).Range(320, 16384);
    FIELD(m_defaultScreenHeight).Range(240, 16384);
    FIELD(m_urls);
    FIELD(m_fontSettings);
    FIELD(m_amazonAppId);
    FIELD(m_admobAppId);
}

void KestruneSettings::Check(ContentCheck& check) const { Kestrune::Localization::CheckId(check, m_appName); }

std::string KestruneSettings::AppName() const { return Kestrune::Localization::Get(m_appName); }
