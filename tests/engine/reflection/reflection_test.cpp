/*
 * Checks the reflection layer from two sides: plain records are written to JSON and read back, and
 * a small class hierarchy is looked up by name, read and set through its described members, and
 * cloned. The description block after each type decides what the tests can see, so renaming or
 * reordering a field there changes the expected JSON text and the expected names of missing
 * members. The tests share these descriptions but no objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"

using namespace Engine;

namespace {

// The gap in the values shows that JSON carries an enumerator's value, 4 for Brig, and not its
// position, 1.
enum class Rig { Sloop, Brig = 4 };
REFLECT_ENUM(Rig, Sloop, Brig);

struct Hand {
    std::string name;
    std::optional<int> age;

    REFLECTED_RECORD(Hand);
};
REFLECT(Hand) {
    // The alias replaces the member's own name both in JSON and in reports of missing members,
    // which say "Hand.Name".
    FIELD_AS(name, "Name");
    FIELD(age);
}

struct Muster {
    int id = 7;
    float speed = 0;
    bool armed = false;
    Rig rig = Rig::Sloop;
    std::vector<Hand> crew;

    REFLECTED_RECORD(Muster);
};
REFLECT(Muster) {
    FIELD(id);
    FIELD(speed);
    FIELD(armed);
    FIELD(rig);
    FIELD(crew);
}

TEST(Json, IsCompactOrderedAndAscii) {
    const Muster muster{3, 0.1f, true, Rig::Brig, {{"Zo\u00eb \"Z\"\n", 30}, {}}};
    const std::string text = Json::Write(muster);
    EXPECT_EQ(text, R"({"id":3,"speed":0.1,"armed":true,"rig":4,)"
                    R"("crew":[{"Name":"Zo\u00eb \"Z\"\n","age":30},{"Name":"","age":null}]})");
    EXPECT_EQ(Json::Write(Json::Read<Muster>(text).value()), text);
}

TEST(Json, KeepsNumbersThatJsonLacks) {
    for (const float speed : {Infinity, -Infinity, 1e30f, 16777216.0f}) {
        EXPECT_EQ(Json::Read<Muster>(Json::Write(Muster{.speed = speed})).value().speed, speed);
    }
    // NaN is unequal even to itself, so it can't join the loop's equality check.
    EXPECT_TRUE(std::isnan(Json::Read<Muster>(Json::Write(Muster{.speed = std::nanf("")})).value().speed));
}

TEST(Json, OverwritesWhatIsThereAndIgnoresWhatItDoesNotKnow) {
    Muster muster{.id = 1, .speed = 2};
    EXPECT_TRUE(Json::Overwrite(R"({"speed": 5, "parrot": {"says": [1]}})", muster));
    EXPECT_EQ(muster.id, 1);
    EXPECT_EQ(muster.speed, 5);
}

TEST(Json, NamesTheDescribedMembersThatARecordLeavesOut) {
    // A member that may be none ("age") may be left out; nested records are looked into, a list's every element.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {Json::Write(Muster{.crew = {{"Zoe", 30}, {}}}), {}},
        {R"({"id":3,"speed":1,"armed":true,"rig":4,"crew":[{"Name":"Zoe"}]})", {}},
        {"{}", {"Muster.id", "Muster.speed", "Muster.armed", "Muster.rig", "Muster.crew"}},
        {R"({"id":3,"speed":1,"rig":4,"crew":[{"Name":"A"},{"age":2},{}]})",
         {"Hand.Name", "Hand.Name", "Muster.armed"}},
    };
    // Members missing from nested records come before those of the record around them: the second
    // and third hands lack "Name", which gives "Hand.Name" twice, then "Muster.armed". A list that
    // is itself left out yields only its own name, as "{}" shows.
    for (const auto& [text, missing] : cases) {
        std::vector<std::string> found;
        ASSERT_TRUE(Json::Read<Muster>(text, found).has_value()) << text;
        EXPECT_EQ(found, missing) << text;
    }
    std::vector<std::string> found;
    EXPECT_FALSE(Json::Read<Muster>("[1]", found).has_value());
}

TEST(Json, AFailureIsReportedAndTouchesNothing) {
    // Where speed 9 comes before the fault, a reader that stored values as it went would leave 9
    // behind instead of 0. 99999999999 doesn't fit a 32-bit int, and the last text nests 100000
    // lists under an unknown key, so even skipped values must be parsed without exhausting the
    // stack.
    const std::string bad[] = {"",
                               "null",
                               "[]",
                               "12",
                               R"({"speed":9)",
                               R"({"speed":9} x)",
                               R"({"speed":9,"id":"3"})",
                               R"({"speed":9,"id":1.5})",
                               R"({"speed":9,"id":99999999999})",
                               R"({"speed":9,"rig":"Brig"})",
                               R"({"speed":9,"crew":[{"Name":4}]})",
                               R"({"x":)" + std::string(100000, '[')};
    for (const std::string& text : bad) {
        Muster muster;
        EXPECT_FALSE(Json::Overwrite(text, muster)) << text.substr(0, 50);
        EXPECT_EQ(muster.speed, 0);
    }
}

struct ISails {
    virtual ~ISails() = default;
};

namespace Fleet {
class Vessel : public Object {
public:
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    Rig Kind() const { return Rig::Brig; }
    const std::shared_ptr<Vessel>& Tender() const { return m_tender; }
    void SetTender(std::shared_ptr<Vessel> tender) { m_tender = std::move(tender); }
    int Gun(int index) const { return index * 2; }

private:
    REFLECTED(Vessel);

    float m_speed = 0;
    std::shared_ptr<Vessel> m_tender;
};
REFLECT(Vessel, Object) {
    FIELD(m_speed);
    FIELD(m_tender);
    PROPERTY(Speed);
    PROPERTY(Kind);
    PROPERTY(Tender);
    PROPERTY(Gun);
    ATTRIBUTE(Rig::Sloop);
}
}  // namespace Fleet

// Gives the derived class the same short name as its base, so that "Vessel" alone is ambiguous. A
// nested type's name is joined to its owner's by a plus sign.
struct Yard {
    struct Vessel : Fleet::Vessel, ISails {
        REFLECTED(Vessel);
    };
};
REFLECT(Yard::Vessel, Fleet::Vessel) { ATTRIBUTE(Rig::Brig); }

TEST(Type, IsFoundByAnyEndOfItsNameThatFitsOnlyIt) {
    EXPECT_EQ(Type::Find("Yard+Vessel"), &TypeOf<Yard::Vessel>());
    EXPECT_EQ(Type::Find("Fleet.Vessel"), &TypeOf<Fleet::Vessel>());
    EXPECT_EQ(Type::Find("Vessel"), nullptr);
    // The second argument narrows the search to types that fit it. The base class doesn't, so one
    // candidate is left. The next lookup fails because a name may be cut only between its parts,
    // not inside "Fleet".
    EXPECT_EQ(Type::Find("Vessel", &TypeOf<Yard::Vessel>()), &TypeOf<Yard::Vessel>());
    EXPECT_EQ(Type::Find("eet.Vessel"), nullptr);
}

TEST(Type, KnowsItsRolesAndItsNearestAttribute) {
    EXPECT_TRUE(TypeOf<Yard::Vessel>().Fulfils<ISails>());
    EXPECT_FALSE(TypeOf<Fleet::Vessel>().Fulfils<ISails>());
    EXPECT_EQ(*TypeOf<Yard::Vessel>().Attribute<Rig>(), Rig::Brig);
    EXPECT_EQ(TypeOf<Yard::Vessel>().Attribute<int>(), nullptr);
}

TEST(Type, PropertiesAreInheritedTypedAndWritableOnlyWithASetter) {
    Yard::Vessel vessel;
    const Type& type = vessel.GetType();
    const Member speed = Member::Find(type, "Speed").value();
    // The int 3 is converted to the property's float, while text is refused and leaves the 3 in
    // place, as the field behind the property shows.
    EXPECT_TRUE(speed.Set(vessel, 3));
    EXPECT_FALSE(speed.Set(vessel, "fast"));
    EXPECT_EQ(*Member::Find(type, "m_speed")->Get(vessel).If<float>(), 3);

    EXPECT_EQ(Member::Find(type, "Kind")->Get(vessel).ToString(), "Brig");
    EXPECT_FALSE(Member::Find(type, "Kind")->Set(vessel, Rig::Sloop));
    EXPECT_EQ(type.FindProperty("Gun")->get(vessel, 4).To<int>(), 8);

    const Property& tender = *type.FindProperty("Tender");
    EXPECT_EQ(&tender.type(), &TypeOf<Fleet::Vessel>());
    EXPECT_TRUE(tender.get(vessel, 0).IsNone());
    // The property is declared with the base type, which doesn't fulfil ISails. Finding that role
    // afterwards proves that the value goes by the object's actual type.
    EXPECT_TRUE(tender.set(vessel, std::make_shared<Yard::Vessel>(), 0));
    EXPECT_TRUE(tender.get(vessel, 0).If<ISails>());
}

TEST(Type, ACloneHasItsOwnCopiesOfWhatItOwns) {
    Fleet::Vessel original;
    original.SetTender(std::make_shared<Yard::Vessel>());
    original.Tender()->SetSpeed(2);

    const auto copy = Clone(original);
    EXPECT_NE(copy->Tender(), original.Tender());
    EXPECT_EQ(&copy->Tender()->GetType(), &TypeOf<Yard::Vessel>());
    EXPECT_EQ(copy->Tender()->Speed(), 2);
}

}  // namespace
