#pragma once

#include <algorithm>
#include <iterator>

// Searches that compare with plain `==`, so that a list of `Ref`s can be searched for a pointer.

namespace Engine {

/// -1 when it is absent.
template <class List, class T>
int IndexOf(const List& list, const T& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
    return IndexOf(list, value) >= 0;
}

/// False when it is absent.
template <class List, class T>
bool RemoveFirst(List& list, const T& value) {
    const int index = IndexOf(list, value);
    if (index >= 0) list.erase(std::next(list.begin(), index));
    return index >= 0;
}

/// The first element that passes the test, or none.
template <class List, class Test>
auto* FindIf(List& list, Test test) {
    const auto found = std::find_if(std::begin(list), std::end(list), test);
    return found == std::end(list) ? nullptr : &*found;
}

/// The value under a key of a map, or none.
template <class Map, class Key>
auto* FindValue(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// The size as an `int`, which is what the game counts and indexes in.
template <class List>
int CountOf(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List>
bool HasIndex(const List& list, int index) {
    return index >= 0 && index < CountOf(list);
}

}  // namespace Engine
