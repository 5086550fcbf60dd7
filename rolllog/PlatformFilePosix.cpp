/*
 * Carries the log's file operations out as POSIX calls on one descriptor, which the object holds
 * from a successful open until it is closed or moved from. Failures leave as a LogError made from
 * errno, except in the two noexcept calls, which report by value. Reads name their own offset,
 * while writes go on from the descriptor's position, so SeekTo comes before the first write.
 */
#include "rolllog/ErrorMessages.h"
#include "rolllog/LogError.h"
#include "rolllog/PlatformFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace rolllog {
namespace {

// Negative, so it cannot clash with an errno value, which is positive.
constexpr int kPathNotFound = -1; // our code for ENOENT when the folder itself is missing

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

[[noreturn]] void Fail(int code) {
    throw IoFailure(code);
}

[[noreturn]] void FailWithErrno() {
    Fail(errno);
}

// For "logs/a.txt" this checks "logs", for "/a.txt" the root.
bool FolderExists(const std::string& name) {
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos)
        return true; // the current folder
    const std::string folder = slash == 0 ? "/" : name.substr(0, slash);
    struct stat info = {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An open file description lock conflicts with every other open of the file, in this process
// too; where the system lacks it, a process lock keeps other programs out.
#ifdef F_OFD_SETLK
constexpr int kSetLock = F_OFD_SETLK;
#else
constexpr int kSetLock = F_SETLK;
#endif

} // namespace

LogError IoFailure(int code) {
    static constexpr NamedError kNamed[] = {
        {ENOENT, kFileNotFound},     {kPathNotFound, kInvalidFilename}, {ENOTDIR, kInvalidFilename},
        {EMFILE, kTooManyOpenFiles}, {ENFILE, kTooManyOpenFiles},       {EACCES, kFileAccessDenied},
        {EPERM, kFileAccessDenied},  {EROFS, kFileAccessDenied},        {EISDIR, kFileAccessDenied},
    };
    return FailureByCode(kNamed, code);
}

PlatformFile PlatformFile::OpenExisting(const std::string& name) {
    if (name.empty())
        Fail(ENOENT);
    const int handle = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (handle < 0) {
        // Saved first, as the stat in FolderExists may overwrite errno.
        const int code = errno;
        Fail(code == ENOENT && !FolderExists(name) ? kPathNotFound : code);
    }
    // Owned from here on, so a refused lock closes the descriptor as the exception leaves.
    PlatformFile file(handle);
    // The zeroed start and length lock from byte 0 to the end, however far the file grows.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(handle, kSetLock, &lock) != 0)
        FailWithErrno();
    return file;
}

PlatformFile::~PlatformFile() {
    if (handle_ != kNoHandle)
        ::close(Descriptor(handle_));
}

std::int64_t PlatformFile::Size() {
    struct stat info = {};
    if (::fstat(Descriptor(handle_), &info) != 0)
        FailWithErrno();
    return info.st_size;
}

// pread may return less than asked, so the loop goes on from there. It leaves the write position
// alone.
void PlatformFile::ReadAt(std::int64_t offset, char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t got = ::pread(Descriptor(handle_), data, length, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailWithErrno();
        if (got == 0)
            Fail(EIO); // the file shrank under us
        data += got;
        length -= static_cast<std::size_t>(got);
        offset += got;
    }
}

// The position does not move: writing on after a cut without SeekTo would leave a gap of zeros.
void PlatformFile::Truncate(std::int64_t length) {
    if (::ftruncate(Descriptor(handle_), length) != 0)
        FailWithErrno();
}

void PlatformFile::SeekTo(std::int64_t offset) {
    if (::lseek(Descriptor(handle_), offset, SEEK_SET) < 0)
        FailWithErrno();
}

// If 60 of 100 bytes go and the next write fails, this returns 60 with error set.
std::size_t PlatformFile::WriteSome(const char* data, std::size_t length, int& error) noexcept {
    std::size_t written = 0;
    error = 0;
    while (written < length) {
        const ssize_t put = ::write(Descriptor(handle_), data + written, length - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    return written;
}

bool PlatformFile::TryTruncate(std::int64_t length) noexcept {
    return ::ftruncate(Descriptor(handle_), length) == 0;
}

void PlatformFile::Close() {
    // Forgotten before the close, so that even when it fails the destructor does not close the
    // same number again, which another open may have been given.
    const int handle = Descriptor(handle_);
    handle_ = kNoHandle;
    if (::close(handle) != 0)
        FailWithErrno();
}

} // namespace rolllog
