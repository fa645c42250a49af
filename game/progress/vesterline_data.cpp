/*
 * Builds the login and registration addresses from the production settings and a context word
 * chosen by the size of the screen, and reads the sign-in gift from the front of the quest's
 * rewards.
 */
#include "game/progress/vesterline_data.h"

#include <cmath>

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "game/progress/currency_reward.h"

REFLECT(VesterlineData, BaseQuest) {
    FIELD(m_loginUrlTest);
    FIELD(m_loginRedirectUrlTest);
    FIELD(m_registrationUrlTest);
    FIELD(m_registrationRedirectUrlTest);
    FIELD(m_loginUrlProduction);
    FIELD(m_loginRedirectUrlProduction);
    FIELD(m_registrationUrlProduction);
    FIELD(m_registrationRedirectUrlProduction);
    FIELD(m_phoneContext);
    FIELD(m_tabletContext);
    FIELD(m_clientId);
    FIELD(m_sectret);
}

int VesterlineData::LoginReward() const {
    if (Rewards.empty()) return 0;
    const auto* reward = Cast<CurrencyReward>(Rewards.front());
    return reward ? reward->Value() : 0;
}

// Pixels divided by dots per inch give each side in inches, and Pythagoras gives the diagonal.
// 2048 by 1536 at 264 dpi is about 7.76 by 5.82 inches, so 9.7 across, which counts as a tablet.
bool VesterlineData::IsTablet() {
    const float reported = Screen::Dpi();
    // A screen that reports no density is taken as 96 dpi, which also keeps a zero out of the
    // divisions below.
    const float dpi = reported > 0 ? reported : 96;
    const float width = static_cast<float>(Screen::Width()) / dpi;
    const float height = static_cast<float>(Screen::Height()) / dpi;
    return std::sqrt(width * width + height * height) >= 7.0f;
}

// The parts go into the address as they are.
std::string VesterlineData::LoginUrl() const {
    return Format("{0}?context={1}&redirectUrl={2}", m_loginUrlProduction, Context(), m_loginRedirectUrlProduction);
}

std::string VesterlineData::RegistrationUrl() const {
    return Format("{0}?context={1}&redirectUrl={2}", m_registrationUrlProduction, Context(),
                  m_registrationRedirectUrlProduction);
}
