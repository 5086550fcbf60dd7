#pragma once
// A failure the user is told of: its message as a text with at most one argument ("%1"), so
// that the window can show it in the user's language. what() is the English, the argument put in.
// The log's and the engine's failures are both of this kind.

#include <stdexcept>
#include <string>

namespace rolllog {

class Failure : public std::runtime_error {
public:
    explicit Failure(const char* text, std::string argument = {})
        : std::runtime_error(English(text, argument)), text_(text), argument_(std::move(argument)) {
    }

    const char* Text() const { return text_; }
    const std::string& Argument() const { return argument_; }

    // text with its "%1", if it has one, replaced by argument.
    static std::string English(const char* text, const std::string& argument) {
        std::string english = text;
        if (const auto at = english.find("%1"); at != std::string::npos)
            english.replace(at, 2, argument);
        return english;
    }

private:
    const char* text_;
    std::string argument_;
};

} // namespace rolllog
