#pragma once

#include <stdexcept>
#include <string>

namespace zibbo {

// Where an error that escapes a handler goes. The handler has ended; the game goes on.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void reportError(const std::string& text) = 0;
};

// A picture file that cannot be loaded.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zibbo
