#pragma once

#include <utility>
#include <vector>

/// A stack that always has a top, which is held apart from the values below it.
template <class T>
class SimpleStack {
public:
    T Current{};

    explicit SimpleStack(int capacity = 0) { m_data.reserve(capacity); }

    const T& Push(T item) {
        m_data.push_back(std::move(Current));
        return Set(std::move(item));
    }
    /// With nothing below, the top becomes the default value.
    const T& Pop() {
        if (m_data.empty()) return Set(T{});
        Current = std::move(m_data.back());
        m_data.pop_back();
        return Current;
    }
    const T& Set(T item) { return Current = std::move(item); }
    /// Forgets what is below the top.
    void Reset() { m_data.clear(); }

private:
    std::vector<T> m_data;
};
