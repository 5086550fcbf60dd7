#pragma once
// The failure of a roll request: one message text, raised where the failure happens and shown by
// the application's error display. Nothing in between catches it.

#include "rolllog/Failure.h"

#include <new>
#include <string>

namespace dice {

class RollError : public rolllog::Failure {
public:
    using Failure::Failure;
};

// Messages raised by the engine itself, or by a window whose lists refuse further lines.
inline constexpr const char* kRangeCheckError = "Range check error";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kUnableToInsertLine = "Unable to insert a line";
inline constexpr const char* kNotAnInteger = "'%1' is not a valid integer value"; // the text

// What allocate returns; storage it cannot have becomes RollError(kOutOfMemory).
template <class Allocate> auto OrOutOfMemory(Allocate allocate) {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        throw RollError(kOutOfMemory);
    }
}

} // namespace dice
