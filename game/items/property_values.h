#pragma once

#include <map>
#include <memory>

#include "engine/core.h"
#include "framework/ui/currencies_view_model.h"

namespace Kestrune {

/// The hash by which stats are looked up: h = h * 31 + c over the name's UTF-16 code units, wrapping at 32 bits.
constexpr int NameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length && i + k < name.size(); ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3Fu);
        }
        if (codePoint < 0x10000) {
            hash = hash * 31 + codePoint;
        } else {
            hash = hash * 31 + (0xD800 + ((codePoint - 0x10000) >> 10));
            hash = hash * 31 + (0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        i += length;
    }
    return static_cast<int>(hash);
}

/// The name of a stat, such as "health"; the asset's name is the property name.
class PropertyId final : public Asset {
public:
    std::string Description;  ///< A note for authors.
    bool Award = false;       ///< A destroyed object grants it.
    bool Upgrade = false;     ///< It counts in an item stage's rating.

    /// Registers an id once; the names follow the order of registration.
    static void Add(PropertyId& id);
    static const std::vector<Ref<PropertyId>>& Ids();
    static const std::vector<std::string>& Names();

    /// The hash of the name.
    int GetHashCode() const { return NameHash(Name()); }
    int Hash() const { return GetHashCode(); }

    /// Two ids are equal when they are the same object or carry the same name (case counts).
    static bool Same(const PropertyId* a, const PropertyId* b);
    bool operator==(int hash) const { return Hash() == hash; }

private:
    REFLECTED(PropertyId);
};

/// One stat: the value before upgrades and boosts, and the value in effect.
class PropertyValue final : public Object {
public:
    Ref<PropertyId> Id;
    float BaseValue = 0;
    float Value = 0;

    PropertyValue() = default;
    PropertyValue(PropertyId* id, float value) : Id(id), BaseValue(value), Value(value) {}
    PropertyValue(const PropertyValue& other)
        : Object(other), Id(other.Id), BaseValue(other.BaseValue), Value(other.Value) {}

    /// Both values at once.
    void SetResetTo(float value) { BaseValue = Value = value; }
    float AbsoluteUpgrade(float upgrade) { return Value = BaseValue + upgrade; }
    float RelativeUpgrade(float upgrade) { return Value += upgrade; }
    void Reset() { Value = BaseValue; }
    /// The id's hash, or 0 without an id.
    int Hash() const { return Id ? Id->Hash() : 0; }

    std::string ToString() const { return Id ? Id->Name() : "[PropertyValue]"; }
    std::shared_ptr<PropertyValue> Clone() const { return std::make_shared<PropertyValue>(*this); }

private:
    REFLECTED(PropertyValue);
};

/// The role of anything that answers a stat by the hash of its name.
class IPropertyValueProvider {
public:
    virtual ~IPropertyValueProvider() = default;
    /// None when it has no such stat.
    virtual PropertyValue* operator[](int hash) const = 0;
};

/// An ordered list of stats, at most one per id, with a table by hash once `Initialise` has built it. Content writes
/// a map of property names to values, `{health: 500, damage: 30}`, or the list as `{m_values: [...]}`. As a price its
/// stats "primary_currency" and "secondary_currency" count, cut to whole coins.
class PropertyValueSet : public Object, public IPropertyValueProvider, public ICurrencyData {
public:
    PropertyValueSet() = default;
    /// A deep copy, with its table built.
    PropertyValueSet(const PropertyValueSet& other);
    PropertyValueSet& operator=(const PropertyValueSet& other);

    const std::vector<std::shared_ptr<PropertyValue>>& Values() const { return m_values; }

    PropertyValue* operator[](int hash) const override;
    PropertyValue* operator[](const PropertyId& id) const { return (*this)[id.Hash()]; }
    /// 0 without such a stat.
    int PrimaryCurrency() const override;
    int SecondaryCurrency() const override;
    /// Builds the table from the list.
    virtual void Initialise();
    /// Every value back to its base value.
    virtual void Reset();
    virtual std::shared_ptr<PropertyValueSet> Clone() const { return std::make_shared<PropertyValueSet>(*this); }
    /// Overwrites both values of a held value of the same id, else appends the given one.
    void AddValue(std::shared_ptr<PropertyValue> value);

private:
    REFLECTED(PropertyValueSet);
    void Read(Reader& reader, const Node& node);

    std::vector<std::shared_ptr<PropertyValue>> m_values;
    std::optional<std::map<int, std::shared_ptr<PropertyValue>>> m_lut;
};

/// Exposes an object's live stats in the scene; its table holds the same values as its set.
class PropertyValueManager final : public Component, public IPropertyValueProvider {
public:
    Event<PropertyValueManager&> OnPropertyValueSetChanged;

    const std::shared_ptr<PropertyValueSet>& PropertySet() const { return m_propertySet; }
    void SetPropertySet(std::shared_ptr<PropertyValueSet> set) { SetProperties(std::move(set)); }
    /// Stores the set, builds the table from its list as it is now and raises the event.
    void SetProperties(std::shared_ptr<PropertyValueSet> set);

    PropertyValue* operator[](int hash) const override;
    PropertyValue* operator[](const PropertyId& id) const { return (*this)[id.Hash()]; }
    void Reset();

private:
    REFLECTED(PropertyValueManager);
    void Awake() override;

    std::shared_ptr<PropertyValueSet> m_propertySet;
    std::optional<std::map<int, std::shared_ptr<PropertyValue>>> m_values;
};

}  // namespace Kestrune
