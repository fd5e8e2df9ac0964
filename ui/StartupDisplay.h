#pragma once

#include <optional>
#include <string>

namespace zibbo {

// Whether the game has a display for its windows. Without one Qt prints a page about platform
// plugins and aborts; the player gets one line saying what is missing and how to run the game,
// and the program ends with a failure status.
class StartupDisplay {
public:
    // The variables that name the window system and its display.
    struct Environment {
        std::string platform;        // QT_QPA_PLATFORM
        std::string display;         // DISPLAY
        std::string waylandDisplay;  // WAYLAND_DISPLAY
    };
    static Environment ofThisProcess();

    // The line to print before trying when nothing names a display for the window system Qt
    // would pick; none when there is one to try.
    static std::optional<std::string> missing(const Environment& env);
    // The line to print when the window system named could not be started.
    static std::string unreachable(const Environment& env);

    // While it lives (around the application's creation), Qt's messages are held back; if Qt
    // gives up on the window system, the unreachable line is printed and the program ends at once
    // with exitStatus. Afterwards the messages held back go out as Qt would have printed them.
    StartupDisplay(const Environment& env, int exitStatus);
    ~StartupDisplay();
    StartupDisplay(const StartupDisplay&) = delete;
    StartupDisplay& operator=(const StartupDisplay&) = delete;
};

}  // namespace zibbo
