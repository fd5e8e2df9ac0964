#pragma once

#include <string>

namespace zibbo::check {

// One thing wrong with a game folder: where it is, what is wrong and how to mend it.
struct Problem {
    std::string file;   // as the game names it, or as found in the folder
    std::string where;  // "line 3, word 2", "number 12", or empty for the whole file
    std::string what;
    std::string mend;

    std::string text() const {
        std::string out = file;
        if (!where.empty()) out += ": " + where;
        return out + ": " + what + "\n    to mend: " + mend;
    }
};

}  // namespace zibbo::check
