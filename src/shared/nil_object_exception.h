#pragma once
// Raised when a function that works on an item is handed "no item" (a Nil
// FolderItem); it is a fault of the caller, so it reaches the caller.

#include <stdexcept>

class NilObjectException : public std::logic_error {
public:
    explicit NilObjectException(const char* where) : std::logic_error(where) {}
};
