/*
 * Registers stat ids, reads stat sets from content and answers lookups by name hash. A set
 * searches its list until Initialise builds the table, and from then on asks the table alone.
 * List, table and the manager's own table share the same value objects, so a number changed
 * through one shows in all of them.
 */
#include "game/items/property_values.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

namespace {

WorldLocal<std::vector<Ref<PropertyId>>> m_propertyIds;
WorldLocal<std::vector<std::string>> m_propertyNames;

}  // namespace

REFLECT(PropertyId, Asset) {
    FIELD(Description);
    FIELD(Award);
    FIELD(Upgrade);
}

void PropertyId::Add(PropertyId& id) {
    // Ids compare by name, so a second asset of the same name is not registered.
    if (FindIf(*m_propertyIds, [&](const Ref<PropertyId>& held) { return Same(held, &id); })) return;
    m_propertyIds->push_back(&id);
    // The names are rebuilt whole so that each index matches the id list; an empty reference keeps
    // its place with an empty string.
    m_propertyNames->clear();
    for (const PropertyId* held : *m_propertyIds) m_propertyNames->push_back(held ? held->Name() : std::string());
}

const std::vector<Ref<PropertyId>>& PropertyId::Ids() { return *m_propertyIds; }
const std::vector<std::string>& PropertyId::Names() { return *m_propertyNames; }

bool PropertyId::Same(const PropertyId* a, const PropertyId* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->Name() == b->Name();
}

REFLECT(PropertyValue, Object) {
    FIELD(Id);
    // Stats, counts and awards alike: a ship's health is some thousands.
    FIELD(BaseValue).Range(-1e7, 1e7);
    FIELD(Value).Range(-1e7, 1e7);
}

REFLECT(PropertyValueSet, Object) {
    FIELD(m_values);
    READER(Read);
}

PropertyValueSet::PropertyValueSet(const PropertyValueSet& other) : Object(other) {
    for (const std::shared_ptr<PropertyValue>& value : other.m_values) {
        // Each value is cloned so that upgrades to the copy leave the original alone; empty
        // entries stay to keep the positions.
        m_values.push_back(value ? value->Clone() : nullptr);
    }
    PropertyValueSet::Initialise();
}

PropertyValueSet& PropertyValueSet::operator=(const PropertyValueSet& other) {
    // Assigning a set to itself would otherwise clear the very list it copies from.
    if (this != &other) {
        m_values.clear();
        for (const std::shared_ptr<PropertyValue>& value : other.m_values) {
            m_values.push_back(value ? value->Clone() : nullptr);
        }
        Initialise();
    }
    return *this;
}

void PropertyValueSet::Read(Reader& reader, const Node& node) {
    // A node that is no map, or that has an "m_values" key, is read field by field; in any other
    // map each key names a stat.
    if (!node.IsMap() || node.Find("m_values")) return reader.ReadFields(node, *this);
    for (const Node& entry : node.items) {
        auto value = std::make_shared<PropertyValue>();
        Node path = Node::Text(Format("Data/Properties/{0}", entry.key));
        path.where = entry.where;
        reader.Read(path, value->Id);
        reader.ReadField(entry, *value, "BaseValue");
        // Content gives only the base value; without this line the value in effect would stay 0.
        value->Value = value->BaseValue;
        m_values.push_back(std::move(value));
    }
}

int PropertyValueSet::PrimaryCurrency() const {
    const PropertyValue* gems = (*this)[NameHash("primary_currency")];
    // The price follows the value in effect, not the base value.
    return gems ? SaturatedInt(gems->Value) : 0;
}

int PropertyValueSet::SecondaryCurrency() const {
    const PropertyValue* gold = (*this)[NameHash("secondary_currency")];
    return gold ? SaturatedInt(gold->Value) : 0;
}

PropertyValue* PropertyValueSet::operator[](int hash) const {
    if (m_lut) {
        const auto found = m_lut->find(hash);
        return found == m_lut->end() ? nullptr : found->second.get();
    }
    for (const std::shared_ptr<PropertyValue>& value : m_values) {
        if (value && value->Hash() == hash) return value.get();
    }
    return nullptr;
}

void PropertyValueSet::Initialise() {
    m_lut.emplace();
    for (const std::shared_ptr<PropertyValue>& value : m_values) {
        // The first of several values with one hash stays, which matches what the search through
        // the list finds.
        if (value) m_lut->emplace(value->Hash(), value);
    }
}

void PropertyValueSet::Reset() {
    for (const std::shared_ptr<PropertyValue>& value : m_values) {
        if (value) value->Reset();
    }
}

void PropertyValueSet::AddValue(std::shared_ptr<PropertyValue> value) {
    if (!value) return;
    if (PropertyValue* held = (*this)[value->Hash()]) {
        // The held object stays, so pointers to it see the new number. A held 500 raised to 650,
        // given a value with base 600, ends with both at 600.
        held->SetResetTo(value->BaseValue);
        return;
    }
    // The table must learn of the value too, since lookups no longer search the list, and this has
    // to precede the move that empties the pointer.
    if (m_lut) m_lut->emplace(value->Hash(), value);
    m_values.push_back(std::move(value));
}

REFLECT(PropertyValueManager, Component) { FIELD(m_propertySet); }

void PropertyValueManager::Awake() {
    // A set given before Awake already has its table; storing it again would raise the event
    // twice.
    if (!m_values) SetProperties(m_propertySet);
}

void PropertyValueManager::SetProperties(std::shared_ptr<PropertyValueSet> set) {
    m_propertySet = std::move(set);
    // The table exists even without a set, so lookups then find nothing and Awake does not start
    // over.
    m_values.emplace();
    if (m_propertySet) {
        for (const std::shared_ptr<PropertyValue>& value : m_propertySet->Values()) {
            if (value) m_values->emplace(value->Hash(), value);
        }
    }
    // Raised last, so that handlers can already look up the new stats.
    OnPropertyValueSetChanged(*this);
}

PropertyValue* PropertyValueManager::operator[](int hash) const {
    if (m_values) {
        const auto found = m_values->find(hash);
        return found == m_values->end() ? nullptr : found->second.get();
    }
    // Before the table is built, lookups go straight to the set.
    return m_propertySet ? (*m_propertySet)[hash] : nullptr;
}

void PropertyValueManager::Reset() {
    if (m_propertySet) m_propertySet->Reset();
}

}  // namespace Kestrune
