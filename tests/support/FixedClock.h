#pragma once
// The clock, time zone and formats of the tests that write log lines: UTC at fixed moments, in the
// C locale's formats, which give timestamps such as "12/16/26 08:35:26".

#include "rolllog/RollLog.h"
#include "rolllog/Timestamp.h"

#include <cstdlib>
#include <ctime>

inline constexpr std::time_t kMorning = 1797410126;  // 2026-12-16 08:35:26 UTC
inline constexpr std::time_t kMidnight = 1797379200; // 2026-12-16 00:00:00 UTC

inline rolllog::Clock At(std::time_t when) {
    return [when] { return when; };
}

inline void UseUtc() {
#ifdef _WIN32
    ::_putenv_s("TZ", "UTC");
    ::_tzset();
    // The C locale's %x and %X, as Windows' settings spell them.
    rolllog::UseTimestampFormats(L"MM/dd/yy", L"HH:mm:ss");
#else
    ::setenv("TZ", "UTC", 1);
    ::tzset();
#endif
}
