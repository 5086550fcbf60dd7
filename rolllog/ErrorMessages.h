#pragma once
// The messages of the log's failures, the same on every system: four conditions have their own,
// and any other failure names the system's code. Each system's file layer says which of its
// codes mean which condition.

#include "rolllog/LogError.h"

#include <span>
#include <string>

namespace rolllog {

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInvalidFilename = "Invalid filename";
inline constexpr const char* kTooManyOpenFiles = "Too many open files";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline constexpr const char* kIoError = "I/O error %1"; // any other, with the system's code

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
