// A whole component and its test, as an example to follow.

#include "engine/reflection/reflect.h"
#include "tests/support/world_test.h"

namespace {

/// A crate that drifts until a shot sinks it.
class Crate final : public Component {
public:
    // Raised two seconds after the sinking begins and just before the object is destroyed, so
    // handlers still get a living crate.
    Event<Crate&> OnSunk;

    float Drift() const { return m_drift; }
    void SetDrift(float drift) { m_drift = drift; }

private:
    REFLECTED(Crate);
    void Update() override;
    void OnHit(float damage);
    Routine Sink();

    static constexpr float Health = 5;

    float m_drift = 0.5f;  ///< Units per second, along the current.
    // Must be set before the crate sinks, because Sink dereferences it.
    Ref<GameObject> m_splash;
    float m_damage = 0;
};

REFLECT(Crate, Component) {
    FIELD(m_drift);
    FIELD(m_splash);
    // Registers the method by name, which is how SendMessage("OnHit", 3) reaches it although it is
    // private.
    METHOD(OnHit);
}

void Crate::Update() {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + Axis::Right * m_drift * Time::DeltaTime());
}

void Crate::OnHit(float damage) {
    // Hits on a crate that is already sinking end here, so Sink starts just once. With hits of 3,
    // the first leaves the sum at 3 and the second takes it to 6, past the 5.
    if (m_damage >= Health) return;
    m_damage += damage;
    if (m_damage >= Health) StartRoutine(Sink());
}

Routine Crate::Sink() {
    // Stops Update and with it the drift, while this routine runs on.
    SetEnabled(false);
    Instantiate(*m_splash, {.position = GetTransform().Position()});
    co_await Seconds(2);
    OnSunk(*this);
    Destroy(&GetGameObject());
}

using CrateTest = WorldTest;

TEST_F(CrateTest, DriftsUntilItIsSunkAndThenGoes) {
    AddContent("Effects/Splash", "tag: splash");
    const Ref<Crate> crate = &Spawn<Crate>(R"(
        position: [0, 0, 7]
        components:
          - Crate: {m_drift: 2, m_splash: Effects/Splash}
    )");
    int sunk = 0;
    crate->OnSunk.Add(this, [&](Crate&) { ++sunk; });

    crate->SendMessage("OnHit", 3);
    StepSeconds(1);
    crate->SendMessage("OnHit", 3);
    EXPECT_THAT(Require(FindObjectWithTag("splash")).GetTransform().Position(), IsWithin(0.01f, Vector3(2, 0, 7)));

    // 1.9 s and then 0.2 s bracket the two seconds that Sink waits.
    StepSeconds(1.9f);
    EXPECT_EQ(sunk, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(sunk, 1);
    EXPECT_FALSE(crate);
}

}  // namespace
