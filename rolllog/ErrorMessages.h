#pragma once
// The messages of the log's failures, the same on every system: four conditions have their own,
// and any other failure names the system's code. Each system's file layer says which of its
// codes mean which condition.

#include <span>
#include <string>

namespace rolllog {

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInvalidFilename = "Invalid filename";
inline constexpr const char* kTooManyOpenFiles = "Too many open files";
inline constexpr const char* kFileAccessDenied = "File access denied";

struct NamedError {
    int code;
    const char* message;
};

// The message of code: its own where named says so, "I/O error <code>" otherwise.
inline std::string MessageOf(std::span<const NamedError> named, int code) {
    for (const NamedError& error : named)
        if (error.code == code)
            return error.message;
    return "I/O error " + std::to_string(code);
}

} // namespace rolllog
