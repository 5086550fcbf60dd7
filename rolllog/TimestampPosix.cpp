#include "rolllog/Timestamp.h"

#include <array>
#include <clocale>

namespace rolllog {

// The locale's formats are the C library's; no system announces their change to a program.
void ReadTimestampFormats() {
    std::setlocale(LC_TIME, "");
}

std::string TimestampText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 128> text{};
    std::size_t length = std::strftime(text.data(), text.size(), "%x", &local);
    if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0) {
        text[length++] = ' ';
        length += std::strftime(text.data() + length, text.size() - length, "%X", &local);
    }
    return std::string(text.data(), length);
}

} // namespace rolllog
