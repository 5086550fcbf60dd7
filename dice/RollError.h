#pragma once
// The failure of a roll request: one message text, raised where the failure happens and shown by
// the application's error display. Nothing in between catches it.

#include "rolllog/Failure.h"
#include "rolllog/FailureTexts.h"

#include <new>
#include <string>

namespace dice {

class RollError : public rolllog::Failure {
public:
    using Failure::Failure;
};

// The engine's messages, or a window's whose lists refuse further lines.
using rolllog::kNotAnInteger;
using rolllog::kOutOfMemory;
using rolllog::kRangeCheckError;
using rolllog::kUnableToInsertLine;

// What allocate returns; storage it cannot have becomes RollError(kOutOfMemory).
template <class Allocate> auto OrOutOfMemory(Allocate allocate) {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        throw RollError(kOutOfMemory);
    }
}

} // namespace dice
