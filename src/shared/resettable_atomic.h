#pragma once
// An atomic value that a whole block of state can be assigned with.

#include <atomic>

// Each copy is one load and one store.
template <class T>
class ResettableAtomic : public std::atomic<T> {
public:
    constexpr ResettableAtomic(T value = T{}) noexcept : std::atomic<T>(value) {}
    ResettableAtomic(const ResettableAtomic& other) noexcept : std::atomic<T>(other.load()) {}
    ResettableAtomic& operator=(const ResettableAtomic& other) noexcept
    {
        this->store(other.load());
        return *this;
    }
    using std::atomic<T>::operator=;
};
