#pragma once

#include "framework/scripting/quests/base_quest.h"

/// The publisher's account service: where its pages are, and, as the quest's rewards, the gift for signing in.
class VesterlineData final : public BaseQuest {
public:
    /// The amount of the first reward when that is a currency reward, else 0.
    int LoginReward() const;
    /// A screen of 7 inches or more across.
    static bool IsTablet();
    const std::string& Context() const { return IsTablet() ? m_tabletContext : m_phoneContext; }
    std::string LoginUrl() const;
    const std::string& LoginRedirectUrl() const { return m_loginRedirectUrlProduction; }
    std::string RegistrationUrl() const;
    const std::string& RegistrationRedirectUrl() const { return m_registrationRedirectUrlProduction; }

private:
    REFLECTED(VesterlineData);

    std::string m_loginUrlTest = "https://accounts-test.vesterline.example/login";
    std::string m_loginRedirectUrlTest = "https://accounts-test.vesterline.example/login/done";
    std::string m_registrationUrlTest = "https://accounts-test.vesterline.example/register";
    std::string m_registrationRedirectUrlTest = "https://accounts-test.vesterline.example/register/done";
    std::string m_loginUrlProduction = "https://accounts.vesterline.example/login";
    std::string m_loginRedirectUrlProduction = "https://accounts.vesterline.example/login/done";
    std::string m_registrationUrlProduction = "https://accounts.vesterline.example/register";
    std::string m_registrationRedirectUrlProduction = "https://accounts.vesterline.example/register/done";
    std::string m_phoneContext = "Murkfin_mobile";
    std::string m_tabletContext = "Murkfin_mobile";
    // The app's credentials at the service. Nothing reads them; they are never shipped in content nor logged.
    std::string m_clientId;
    std::string m_sectret;
};
