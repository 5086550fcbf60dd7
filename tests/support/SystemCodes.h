#pragma once
// The failures the log tests expect whose codes differ between the systems.

#include <string>

#ifdef _WIN32
// ERROR_SHARING_VIOLATION: another writer has the file open.
inline constexpr int kLockedCode = 32;
#else
#include <cerrno>
// The other writer holds the file's lock.
inline constexpr int kLockedCode = EAGAIN;
#endif

inline std::string LockedMessage() {
    return "I/O error " + std::to_string(kLockedCode);
}
