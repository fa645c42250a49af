#pragma once

#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store.h"

namespace Kestrune {

/// What observable lists of every element type share.
class ObservableListBase : public DataStore, public IDataCreator {
public:
    /// The entry that a bound list centres on; -1 is none.
    NOTIFYING(int, Focus, m_focus, -1);
    /// The entry that a bound list glides to; -1 is none.
    NOTIFYING(int, ScrollTo, m_scrollTo, -1);

    virtual int Count() const = 0;
    bool IsReadOnly() const { return false; }

protected:
    /// Makes the item count as observed. Its changes go to its own provider, not through the list.
    void BindItem(IDataStore* item);
    void UnbindItem(IDataStore* item);

private:
    REFLECTED(ObservableListBase);
    void HandleItemChange(IDataStore&, std::string_view) {}
};

/// A list of view models that is itself one. Until its items are first set it is empty and ignores additions.
template <class T>
class ObservableList final : public ObservableListBase {
public:
    /// A `Ref` to what the engine owns, else a `std::shared_ptr`. An entry may be none.
    using Pointer = std::conditional_t<std::is_base_of_v<Asset, T> || std::is_base_of_v<SceneElement, T>, Ref<T>,
                                       std::shared_ptr<T>>;
    using Items = std::vector<Pointer>;
    /// Never asked about an entry that is none.
    using Predicate = std::function<bool(T&)>;

    ObservableList() = default;
    explicit ObservableList(Items items) { SetItems(std::move(items)); }

    /// Raises "Focus" and then "Count".
    void SetItems(Items source, int focusIndex = 0, const Predicate& filter = {}) {
        Clear();
        if (filter) std::erase_if(source, std::not_fn(Passing(filter)));
        m_items = std::move(source);
        m_hasStorage = true;
        for (const Pointer& item : m_items) BindItem(As<IDataStore>(item));
        SetFocus(focusIndex);
        NotifyPropertyChanged("Count");
    }
    /// Refills the list, which keeps its subscribers, or makes it if it is none.
    static const std::shared_ptr<ObservableList>& UpdateList(std::shared_ptr<ObservableList>& list, Items source,
                                                             int focusItem = 0) {
        Ensure(list).SetItems(std::move(source), focusItem);
        return list;
    }
    static const std::shared_ptr<ObservableList>& UpdateList(std::shared_ptr<ObservableList>& list, Items source,
                                                             const Predicate& filter) {
        Ensure(list).SetItems(std::move(source), 0, filter);
        return list;
    }

    int Count() const override { return CountOf(m_items); }
    /// None outside the list.
    Pointer Item(int index) const { return HasIndex(m_items, index) ? m_items[index] : nullptr; }
    int IndexOf(const Pointer& item) const { return Engine::IndexOf(m_items, item); }
    bool Contains(const Pointer& item) const { return IndexOf(item) >= 0; }
    Pointer Find(const Predicate& match) const {
        const Pointer* found = FindIf(m_items, Passing(match));
        return found ? *found : nullptr;
    }
    Items FindAll(const Predicate& match) const {
        Items found;
        std::ranges::copy_if(m_items, std::back_inserter(found), Passing(match));
        return found;
    }
    /// Overwrites the array from `arrayIndex` on, as far as it reaches.
    void CopyTo(std::span<Pointer> array, int arrayIndex) const {
        for (int i = 0; i < Count() && HasIndex(array, arrayIndex + i); ++i) array[arrayIndex + i] = m_items[i];
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // These raise "Count" if they change anything.

    void Add(Pointer item) { Insert(Count(), std::move(item)); }
    void Insert(int index, Pointer item) {
        if (!m_hasStorage || index < 0 || index > Count()) return;
        BindItem(As<IDataStore>(item));
        m_items.insert(m_items.begin() + index, std::move(item));
        NotifyPropertyChanged("Count");
    }
    void RemoveAt(int index) {
        if (!HasIndex(m_items, index)) return;
        UnbindItem(As<IDataStore>(m_items[index]));
        m_items.erase(m_items.begin() + index);
        NotifyPropertyChanged("Count");
    }
    bool Remove(const Pointer& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }

    // These raise nothing.

    void SetItem(int index, Pointer item) {
        if (!HasIndex(m_items, index)) return;
        UnbindItem(As<IDataStore>(m_items[index]));
        m_items[index] = std::move(item);
        BindItem(As<IDataStore>(m_items[index]));
    }
    void Clear() {
        for (const Pointer& item : m_items) UnbindItem(As<IDataStore>(item));
        m_items.clear();
    }

    void UpdateData(const BoundValue& source) override {
        for (const Pointer& item : Items(m_items)) {
            if (auto* creator = As<IDataCreator>(item)) creator->UpdateData(source);
        }
    }
    void CreateTestData() override {
        for (const Pointer& item : Items(m_items)) {
            if (auto* creator = As<IDataCreator>(item)) creator->CreateTestData();
        }
    }

private:
    REFLECTED_TEMPLATE(ObservableList, ObservableListBase) { PROPERTY(Item); }

    template <class Role>
    static Role* As(const Pointer& item) {
        return item ? Cast<Role>(&*item) : nullptr;
    }
    static auto Passing(const Predicate& test) {
        return [&test](const Pointer& item) { return item && test(*item); };
    }
    static ObservableList& Ensure(std::shared_ptr<ObservableList>& list) {
        if (!list) list = std::make_shared<ObservableList>();
        return *list;
    }

    Items m_items;
    bool m_hasStorage = false;
};

/// How a view model holds a list: `NOTIFYING(Kestrune::ListOf<Level>, Levels, m_levels);`
template <class T>
using ListOf = std::shared_ptr<ObservableList<T>>;

}  // namespace Kestrune
