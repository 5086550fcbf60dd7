#pragma once
// The tests' one way of saying how an action ended: the failure's message, or "" for none.

#include <exception>
#include <functional>
#include <string>

inline std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}
