#pragma once
// The failure of an operation on the roll log, carrying the message the user sees.

#include "rolllog/Failure.h"

namespace rolllog {

class LogError : public Failure {
public:
    using Failure::Failure;
};

} // namespace rolllog
