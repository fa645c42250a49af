/*
 * Keeps the best achievement percentages and scores in two stored maps, and answers requests
 * through the shared service. Reports go through Report and Request, whose work Answer runs on a
 * later frame; reading goes through Kept, which gives nothing until the player is signed in.
 */
#include "services/games/games.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/stored_value.h"
#include "services/service.h"

namespace Services {

using namespace Engine;

namespace {

template <class Number>
using Bests = StoredValue<std::map<std::string, Number>>;

Bests<double> achievements("games/achievements.json");
Bests<std::int64_t> scores("games/scores.json");

class LocalGames final : public IGames {
public:
    /// The device's one player is signed in from activation on, as the cloud's stand-in always has an identity: there
    /// is no account to sign in with, and the reports of a whole campaign are kept. A service made to fail has none.
    void Activate(bool debugLog) override {
        m_active = true;
        // Activating again never signs the player out, even when the service has since been made
        // to fail.
        m_signedIn = m_signedIn || Works(Service::Games);
        m_debugLog = debugLog;
    }
    bool HasLocalUser() const override { return m_active; }
    bool IsSignedIn() const override { return m_signedIn; }

    void SignIn(Callback done) override {
        // An assignment, not a comparison: the answer signs the player in if Activate has run, and
        // reports the same value.
        Request(done, [this] { return m_signedIn = m_active; });
    }

    void ReportProgress(const std::string& achievement, double percentage, Callback done) override {
        Report(achievements, achievement, Clamp(percentage, 0, 100), done);
    }
    void ReportScore(std::int64_t score, const std::string& leaderboard, Callback done) override {
        Report(scores, leaderboard, score, done);
    }

    std::map<std::string, double> Achievements() const override { return Kept(achievements); }
    std::map<std::string, std::int64_t> Scores() const override { return Kept(scores); }

private:
    template <class Number>
    std::map<std::string, Number> Kept(Bests<Number>& bests) const {
        if (!m_signedIn) return {};
        return bests.Get();
    }

    static void Request(const Callback& given, const std::function<bool()>& work) {
        const Callback done = given ? given : [](bool) {};
        Answer(
            Service::Games, [=] { done(work()); }, [=] { done(false); });
    }

    template <class Number>
    void Report(Bests<Number>& bests, const std::string& id, Number value, const Callback& done) const {
        if (m_debugLog) Log::Info("Games service: {0} = {1}", id, value);
        // Whether the player is signed in is taken now, not when the answer comes; bests may be
        // held by reference, as both maps last for the program.
        Request(done, [&bests, id, value, signedIn = m_signedIn] {
            const auto best = bests.Get().find(id);
            // With 40 kept, a report of 30 changes nothing but still succeeds; a first report is
            // kept whatever its value.
            if (signedIn && (best == bests.Get().end() || value > best->second)) bests.Edit()[id] = value;
            return signedIn;
        });
    }

    bool m_active = false;
    bool m_debugLog = false;
    bool m_signedIn = false;
};

WorldLocal<LocalGames> games;

}  // namespace

IGames& Games() { return *games; }

}  // namespace Services
