#pragma once
// The failure of a system call on the log, as the user is told of it, the same on every system:
// four conditions have their own message, and any other failure names the system's code. Each
// system's file layer says which of its codes mean which condition.

#include "rolllog/FailureTexts.h"
#include "rolllog/LogError.h"

#include <span>
#include <string>

namespace rolllog {

struct NamedError {
    int code;
    const char* message;
};

// The failure of code: its own message where named says so, kIoError with the code otherwise.
inline LogError FailureByCode(std::span<const NamedError> named, int code) {
    for (const NamedError& error : named)
        if (error.code == code)
            return LogError(error.message);
    return LogError(kIoError, std::to_string(code));
}

} // namespace rolllog
