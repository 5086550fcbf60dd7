#include "rolllog/Timestamp.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <windows.h>

namespace rolllog {
namespace {

std::wstring LocaleText(LCTYPE item) {
    std::array<wchar_t, 81> text{}; // Windows' longest picture, 80 characters, and its zero
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text.data(),
                                         static_cast<int>(text.size()));
    // Without the setting, the locale's own format is taken (an empty picture).
    return length > 0 ? std::wstring(text.data(), static_cast<std::size_t>(length - 1))
                      : std::wstring();
}

// The user's formats as last read, in Windows' own pictures ("M/d/yyyy", "h:mm:ss tt"), first
// when a timestamp is first made or the program reads them at start-up. The log's lines are
// made on the roll's threads, while the window's thread may read them anew.
struct Formats {
    Formats() { Read(); }
    void Read() {
        shortDate = LocaleText(LOCALE_SSHORTDATE);
        longTime = LocaleText(LOCALE_STIMEFORMAT);
    }
    std::mutex lock;
    std::wstring shortDate, longTime;
};

Formats& UserFormats() {
    static Formats formats;
    return formats;
}

// The text in the system's code page, as the log's lines are.
std::string CodePageText(const wchar_t* text, int length) {
    std::array<char, 256> bytes{};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, length, bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    return std::string(bytes.data(), static_cast<std::size_t>(std::max(size, 0)));
}

// In the user's time zone, or the one TZ names, as the C library has it.
SYSTEMTIME LocalTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(local.tm_year + 1900);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    time.wSecond = static_cast<WORD>(local.tm_sec);
    return time;
}

const wchar_t* PictureOrNone(const std::wstring& picture) {
    return picture.empty() ? nullptr : picture.c_str();
}

} // namespace

void ReadTimestampFormats() {
    Formats& formats = UserFormats();
    const std::lock_guard<std::mutex> held(formats.lock);
    formats.Read();
}

void UseTimestampFormats(const std::wstring& shortDate, const std::wstring& longTime) {
    Formats& formats = UserFormats();
    const std::lock_guard<std::mutex> held(formats.lock);
    formats.shortDate = shortDate;
    formats.longTime = longTime;
}

std::string TimestampText(std::time_t when) {
    const SYSTEMTIME local = LocalTime(when);
    Formats& formats = UserFormats();
    const std::lock_guard<std::mutex> held(formats.lock);
    std::array<wchar_t, 128> text{};
    const wchar_t* date = PictureOrNone(formats.shortDate);
    int length = ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, date ? 0 : DATE_SHORTDATE, &local,
                                   date, text.data(), static_cast<int>(text.size()), nullptr);
    length = std::max(length - 1, 0); // without its terminating zero
    if (local.wHour != 0 || local.wMinute != 0 || local.wSecond != 0) {
        text[static_cast<std::size_t>(length++)] = L' ';
        const int time =
            ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &local, PictureOrNone(formats.longTime),
                              text.data() + length, static_cast<int>(text.size()) - length);
        length += std::max(time - 1, 0);
    }
    return CodePageText(text.data(), length);
}

} // namespace rolllog
