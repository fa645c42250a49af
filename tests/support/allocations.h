#pragma once

#include <cstddef>

/// How often this thread has called `operator new` so far.
std::size_t AllocationCount();

/// How often `work` allocates.
template <class Work>
std::size_t CountAllocations(Work&& work) {
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}
