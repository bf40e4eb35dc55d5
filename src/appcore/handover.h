#pragma once
// A value that the main thread and one worker hand each other; each access
// takes the lock, so a text is never read half written.

#include "shared/resettable_atomic.h"

#include <mutex>
#include <utility>

template <class T>
class Handed {
public:
    Handed() = default;
    // Copies take the lock of each side, so that a block can be reset whole.
    Handed(const Handed& other) : m_value(other.load()) {}
    Handed& operator=(const Handed& other)
    {
        store(other.load());
        return *this;
    }

    T load() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    void store(T value)
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

