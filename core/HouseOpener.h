#pragma once

#include <cstdint>

namespace zibbo {

// Opens house n of the level list: its picture, music and zones. False when it could not
// be opened; the main window is then already closing.
class HouseOpener {
public:
    virtual ~HouseOpener() = default;
    virtual bool openHouse(int32_t n, bool atLoad) = 0;
};

}  // namespace zibbo
