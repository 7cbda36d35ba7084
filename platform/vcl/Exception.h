#pragma once
// The error the class-library stand-ins raise; the application's error box shows its text.
#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vcl
