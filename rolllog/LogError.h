#pragma once
// The failure of an operation on the roll log, carrying the message the user sees.

#include <stdexcept>

namespace rolllog {

class LogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace rolllog
