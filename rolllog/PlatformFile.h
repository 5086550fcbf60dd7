#pragma once
// The operating system's side of the roll log: an existing file opened for reading and writing,
// locked against other writers while open, readers still let in. Every failing call throws a
// LogError whose message is chosen from the system's error code: "File not found", "Invalid
// filename", "Too many open files", "File access denied", or "I/O error <code>" for any other.
// One implementation file per system, chosen by the build: PlatformFilePosix.cpp and
// PlatformFileWindows.cpp. Names are UTF-8.

#include "rolllog/LogError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace rolllog {

class PlatformFile {
public:
    // Opens the named file without creating it and takes the write lock.
    static PlatformFile OpenExisting(const std::string& name);

    PlatformFile(PlatformFile&& other) noexcept : handle_(other.handle_) {
        other.handle_ = kNoHandle;
    }
    PlatformFile& operator=(PlatformFile&&) = delete;
    ~PlatformFile(); // closes, ignoring a failure

    std::int64_t Size();
    // Reads exactly length bytes at offset, which the file must hold.
    void ReadAt(std::int64_t offset, char* data, std::size_t length);
    void Truncate(std::int64_t length);
    void SeekTo(std::int64_t offset);
    // Writes bytes at the current position until all are written or the system refuses one;
    // returns how many were written and sets error to the system's code, 0 when all were.
    // It does not throw, so that the caller can mend the file before it reports the failure.
    std::size_t WriteSome(const char* data, std::size_t length, int& error) noexcept;
    // Cuts the file to length bytes; false when the system refuses.
    bool TryTruncate(std::int64_t length) noexcept;
    void Close();

private:
    // The system's handle: a file descriptor, or a Windows HANDLE; -1 is none on both.
    static constexpr std::intptr_t kNoHandle = -1;
    explicit PlatformFile(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

// The failure, with the user's message, of a system error code.
LogError IoFailure(int code);

} // namespace rolllog
