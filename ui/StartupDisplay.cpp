/*
 * Replaces Qt's output about a missing window system with one line of the game's own. The
 * constructor prepares that line and installs holdBack, which stores ordinary messages and ends
 * the process on a fatal one. The destructor puts the earlier handler back and replays what was
 * stored.
 */
#include "ui/StartupDisplay.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zibbo {

namespace {

constexpr const char* howToRun =
    "; start it from a desktop session, over ssh with 'ssh -X', or with no screen under xvfb-run";

struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};

// The one handler in place at a time; plain statics, as Qt's handler is a plain function.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::string fatalLine;
int fatalStatus = EXIT_FAILURE;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(fatalLine.c_str(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        // Qt aborts once a handler returns from a fatal message, so the process has to end here.
        // _Exit runs no destructors or atexit handlers, so the held messages are not printed on
        // this path.
        std::_Exit(fatalStatus);
    }
    // Only the category pointer is stored, so its string must outlive the replay; file and line
    // are dropped.
    heldMessages.push_back({type, context.category, text});
}

// Unset and empty variables both come out as an empty string.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool waylandFirst(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

}  // namespace

StartupDisplay::Environment StartupDisplay::ofThisProcess() {
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
}

std::optional<std::string> StartupDisplay::missing(const Environment& env) {
    // A platform named outright (offscreen, vnc, wayland …) is Qt's to try.
    if (!env.platform.empty() || !env.display.empty() || !env.waylandDisplay.empty())
        return std::nullopt;
    return std::string(
               "zibbo-nuffi: no display to show the game on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set)") +
           howToRun;
}

std::string StartupDisplay::unreachable(const Environment& env) {
    std::string what;
    // With no platform named, X is blamed unless only WAYLAND_DISPLAY is set. A named platform is
    // matched by its prefix, so "wayland-egl" counts as Wayland, while "vnc" reaches the last
    // branch.
    const bool tryX = env.platform.empty() ? !env.display.empty() || env.waylandDisplay.empty()
                                           : env.platform.rfind("xcb", 0) == 0;
    if (tryX) {
        what = env.display.empty() ? "no X display is set (DISPLAY)"
                                   : "cannot open the X display \"" + env.display + "\" (DISPLAY)";
    } else if (env.platform.empty() || waylandFirst(env.platform)) {
        what = env.waylandDisplay.empty() ? "no Wayland display is set (WAYLAND_DISPLAY)"
                                          : "cannot open the Wayland display \"" +
                                                env.waylandDisplay + "\" (WAYLAND_DISPLAY)";
    } else {
        what = "cannot start the window system \"" + env.platform + "\" (QT_QPA_PLATFORM)";
    }
    return "zibbo-nuffi: " + what + howToRun;
}

StartupDisplay::StartupDisplay(const Environment& env, int exitStatus) {
    fatalLine = unreachable(env);
    fatalStatus = exitStatus;
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(holdBack);
}

StartupDisplay::~StartupDisplay() {
    // The earlier handler must be back first: qt_message_output goes through the installed
    // handler, and holdBack would only store the messages again.
    qInstallMessageHandler(previousHandler);
    const std::vector<HeldMessage> held = std::move(heldMessages);
    heldMessages.clear();
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace zibbo
