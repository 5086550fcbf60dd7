#pragma once
// A list of lines of text kept end to end in one buffer. A large request leaves millions of short
// lines, which the tests keep, copy and compare whole between runs: held one string per line,
// that was most of their time under the sanitizers (an allocation, a copy and a check per line).

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class TextLines {
public:
    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines)
            push_back(line);
    }

    void push_back(std::string_view line) {
        Write(line.size(), [line](char* out) { return std::copy(line.begin(), line.end(), out); });
    }
    // Appends the line that write(out) writes at out, at most most characters, returning its end:
    // in place, so that a line made of numbers is neither a string of its own nor copied.
    template <class Writer> void Write(std::size_t most, Writer write) {
        if (text_.size() - used_ < most)
            text_.resize(std::max(2 * text_.size(), used_ + most));
        used_ = static_cast<std::size_t>(write(text_.data() + used_) - text_.data());
        ends_.push_back(used_);
    }
    void clear() {
        used_ = 0;
        ends_.clear();
    }
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t line) const {
        const std::size_t begin = line == 0 ? 0 : ends_[line - 1];
        return std::string_view(text_).substr(begin, ends_[line] - begin);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    bool operator==(const TextLines& other) const {
        return ends_ == other.ends_ && Text() == other.Text();
    }

    // As GoogleTest shows a list that differs: a line each, the first 20 and how many more.
    friend void PrintTo(const TextLines& lines, std::ostream* out) {
        constexpr std::size_t shown = 20;
        *out << lines.size() << " lines {";
        for (std::size_t line = 0; line < lines.size() && line < shown; ++line)
            *out << (line ? ", \"" : " \"") << lines[line] << '"';
        if (lines.size() > shown)
            *out << ", and " << lines.size() - shown << " more";
        *out << " }";
    }

private:
    std::string text_; // the lines end to end, then room for more
    std::size_t used_ = 0;
    std::vector<std::size_t> ends_; // where each line ends in text_

    std::string_view Text() const { return std::string_view(text_).substr(0, used_); }
};
