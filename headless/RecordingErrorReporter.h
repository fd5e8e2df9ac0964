#pragma once

#include <string>
#include <vector>

#include "core/ErrorReporter.h"

namespace zibbo {

// Keeps every reported error, for headless runs to inspect.
class RecordingErrorReporter final : public ErrorReporter {
public:
    void reportError(const std::string& text) override { errors_.push_back(text); }
    const std::vector<std::string>& errors() const { return errors_; }
    void clear() { errors_.clear(); }

private:
    std::vector<std::string> errors_;
};

}  // namespace zibbo
