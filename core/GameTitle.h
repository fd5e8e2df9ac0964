#pragma once

namespace zibbo {

// The game's name: the application's and the main window's title, and on the title picture.
inline constexpr const char* gameTitle = "ZIBBO NUFFI";

}  // namespace zibbo
