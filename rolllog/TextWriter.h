#pragma once
// Writes a short text of literals and decimals into room the caller has, never past its end: the
// lines of the lists and the log are made with it. Room sized for the longest text is never cut
// short; a text that would not fit ends where the room does.

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace rolllog {

class TextWriter {
public:
    TextWriter(char* begin, char* end) : out_(begin), end_(end) {}

    TextWriter& operator<<(std::string_view text) {
        for (const char c : text) {
            if (out_ == end_)
                break;
            *out_++ = c;
        }
        return *this;
    }
    TextWriter& operator<<(std::int32_t value) {
        const std::to_chars_result written = std::to_chars(out_, end_, value);
        out_ = written.ec == std::errc{} ? written.ptr : end_;
        return *this;
    }

    // Where the text written so far ends.
    char* End() const { return out_; }

private:
    char* out_;
    char* end_;
};

} // namespace rolllog
