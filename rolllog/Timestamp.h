#pragma once
// The roll log's timestamps: the local date in the user's short date format, a blank and the
// time in the user's long time format; at exactly 00:00:00 the blank and the time are left out.
// The formats are the user's settings, read at start-up and again whenever the system announces
// a change of them. One implementation file per system, chosen by the build: TimestampPosix.cpp
// (the C library's %x and %X for the locale's LC_TIME) and TimestampWindows.cpp (the user's
// locale settings).

#include <ctime>
#include <string>

namespace rolllog {

// Reads the user's date and time formats; the timestamps made from then on follow them.
void ReadTimestampFormats();

std::string TimestampText(std::time_t when);

#ifdef _WIN32
// Takes the date and time formats given, as Windows' settings spell them ("MM/dd/yy",
// "HH:mm:ss"), in place of the user's: for tests.
void UseTimestampFormats(const std::wstring& shortDate, const std::wstring& longTime);
#endif

} // namespace rolllog
