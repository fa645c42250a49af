#pragma once

#include <cstddef>
#include <utility>

namespace Lattenby::Layouts {

/// A stable sort that, unlike the standard ones, is defined for a comparison that is no ordering: an element that
/// compares equal to all others keeps its index, and nothing passes it.
template <class List, class Comparison>
void InsertionSort(List& list, Comparison comparison) {
    for (std::size_t next = 1; next < list.size(); ++next) {
        for (std::size_t i = next; i > 0 && comparison(list[i - 1], list[i]) > 0; --i) std::swap(list[i - 1], list[i]);
    }
}

}  // namespace Lattenby::Layouts
