#include "rolllog/ErrorMessages.h"
#include "rolllog/LogError.h"
#include "rolllog/PlatformFile.h"

#include <algorithm>
#include <limits>
#include <string>
#include <windows.h>

namespace rolllog {
namespace {

HANDLE Native(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

[[noreturn]] void Fail(DWORD code) {
    throw IoFailure(static_cast<int>(code));
}

[[noreturn]] void FailWithLastError() {
    Fail(::GetLastError());
}

// The name as the system takes it, UTF-16; a name that is not UTF-8 names no file.
std::wstring Utf16(const std::string& name) {
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(),
                                             static_cast<int>(name.size()), nullptr, 0);
    if (length <= 0)
        Fail(ERROR_INVALID_NAME);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                          wide.data(), length);
    return wide;
}

LARGE_INTEGER Offset(std::int64_t value) {
    LARGE_INTEGER offset;
    offset.QuadPart = value;
    return offset;
}

} // namespace

// Windows' own codes, the ones the messages were written for.
LogError IoFailure(int code) {
    static constexpr NamedError kNamed[] = {
        {ERROR_FILE_NOT_FOUND, kFileNotFound},
        {ERROR_PATH_NOT_FOUND, kInvalidFilename},
        {ERROR_TOO_MANY_OPEN_FILES, kTooManyOpenFiles},
        {ERROR_ACCESS_DENIED, kFileAccessDenied},
    };
    return FailureByCode(kNamed, code);
}

PlatformFile PlatformFile::OpenExisting(const std::string& name) {
    if (name.empty())
        Fail(ERROR_FILE_NOT_FOUND);
    // Sharing for reading only is the lock: a second writer's open fails at once with a sharing
    // violation, and readers are still let in, which a byte-range lock would keep out.
    const HANDLE handle =
        ::CreateFileW(Utf16(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        FailWithLastError();
    return PlatformFile(reinterpret_cast<std::intptr_t>(handle));
}

PlatformFile::~PlatformFile() {
    if (handle_ != kNoHandle)
        ::CloseHandle(Native(handle_));
}

std::int64_t PlatformFile::Size() {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(Native(handle_), &size))
        FailWithLastError();
    return size.QuadPart;
}

void PlatformFile::ReadAt(std::int64_t offset, char* data, std::size_t length) {
    SeekTo(offset);
    while (length > 0) {
        DWORD got = 0;
        const auto asked =
            static_cast<DWORD>(std::min<std::size_t>(length, std::numeric_limits<DWORD>::max()));
        if (!::ReadFile(Native(handle_), data, asked, &got, nullptr))
            FailWithLastError();
        if (got == 0)
            Fail(ERROR_HANDLE_EOF); // the file shrank under us
        data += got;
        length -= got;
    }
}

void PlatformFile::Truncate(std::int64_t length) {
    if (!TryTruncate(length))
        FailWithLastError();
}

void PlatformFile::SeekTo(std::int64_t offset) {
    if (!::SetFilePointerEx(Native(handle_), Offset(offset), nullptr, FILE_BEGIN))
        FailWithLastError();
}

std::size_t PlatformFile::WriteSome(const char* data, std::size_t length, int& error) noexcept {
    std::size_t written = 0;
    error = 0;
    while (written < length) {
        DWORD put = 0;
        const auto asked = static_cast<DWORD>(
            std::min<std::size_t>(length - written, std::numeric_limits<DWORD>::max()));
        if (!::WriteFile(Native(handle_), data + written, asked, &put, nullptr)) {
            error = static_cast<int>(::GetLastError());
            written += put;
            break;
        }
        if (put == 0) { // taken nothing, and said nothing: nothing further will go
            error = ERROR_WRITE_FAULT;
            break;
        }
        written += put;
    }
    return written;
}

// The end of the file is where its pointer stands; the pointer is left there.
bool PlatformFile::TryTruncate(std::int64_t length) noexcept {
    return ::SetFilePointerEx(Native(handle_), Offset(length), nullptr, FILE_BEGIN) &&
           ::SetEndOfFile(Native(handle_));
}

void PlatformFile::Close() {
    const HANDLE handle = Native(handle_);
    handle_ = kNoHandle;
    if (!::CloseHandle(handle))
        FailWithLastError();
}

} // namespace rolllog
