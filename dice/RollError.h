#pragma once
// The failure of a roll request: one message text, raised where the failure happens and shown by
// the application's error display. Nothing in between catches it.

#include <new>
#include <stdexcept>
#include <string>

namespace dice {

class RollError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Messages raised by the engine itself, or by a window whose lists refuse further lines.
inline constexpr const char* kRangeCheckError = "Range check error";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kUnableToInsertLine = "Unable to insert a line";

// What allocate returns; storage it cannot have becomes RollError(kOutOfMemory).
template <class Allocate> auto OrOutOfMemory(Allocate allocate) {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        throw RollError(kOutOfMemory);
    }
}

} // namespace dice
