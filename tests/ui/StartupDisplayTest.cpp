/*
 * Checks the two texts a user may get at startup about the display: a hint when the environment
 * names none, and a message naming the display that could not be opened. Both come from static
 * functions fed with a hand-built environment, so no variable of the process is read or changed
 * here. Two tables of environments drive the two tests, which also hold each text to a single line
 * that starts with the program's name and mentions xvfb-run.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/StartupDisplay.h"

namespace zibbo {
namespace {

using Env = StartupDisplay::Environment;

struct MissingCase {
    const char* name;
    Env env;
    bool missing;
};

class MissingDisplay : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingDisplay, IsToldBeforeQtTriesOnlyWhenNothingNamesADisplay) {
    const auto line = StartupDisplay::missing(GetParam().env);
    ASSERT_EQ(line.has_value(), GetParam().missing);
    // An environment that names a display or platform yields no text, so there is nothing further
    // to check and the optional must not be dereferenced.
    if (!line) return;
    EXPECT_EQ(line->find('\n'), std::string::npos);
    // A search backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(line->rfind("zibbo-nuffi: ", 0), 0u);
    EXPECT_NE(line->find("DISPLAY"), std::string::npos);
    EXPECT_NE(line->find("WAYLAND_DISPLAY"), std::string::npos);
    EXPECT_NE(line->find("xvfb-run"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, MissingDisplay,
    testing::Values(MissingCase{"NothingSet", {"", "", ""}, true},
                    MissingCase{"XDisplay", {"", ":0", ""}, false},
                    MissingCase{"WaylandDisplay", {"", "", "wayland-0"}, false},
                    MissingCase{"PlatformNamed", {"offscreen", "", ""}, false}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

struct UnreachableCase {
    const char* name;
    Env env;
    const char* says;
};

class UnreachableDisplay : public testing::TestWithParam<UnreachableCase> {};

TEST_P(UnreachableDisplay, NamesTheDisplayTriedInOneLine) {
    const std::string line = StartupDisplay::unreachable(GetParam().env);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("zibbo-nuffi: ", 0), 0u);
    EXPECT_NE(line.find(GetParam().says), std::string::npos) << line;
    EXPECT_NE(line.find("xvfb-run"), std::string::npos);
}

// The three strings are the platform, the X display and the Wayland display. A named platform
// decides first: xcb with only "wayland-0" set still complains about X, and wayland with only ":0"
// set complains about Wayland. With no platform named, X is preferred to Wayland.
INSTANTIATE_TEST_SUITE_P(
    Environments, UnreachableDisplay,
    testing::Values(
        UnreachableCase{"XDisplayGone", {"", ":99", ""}, "cannot open the X display \":99\""},
        UnreachableCase{"XDisplayPreferredOverWayland", {"", ":99", "wayland-0"}, "\":99\""},
        UnreachableCase{"XcbWithoutDisplay", {"xcb", "", "wayland-0"}, "no X display is set"},
        UnreachableCase{
            "WaylandOnly", {"", "", "wayland-1"}, "cannot open the Wayland display \"wayland-1\""},
        UnreachableCase{
            "WaylandNamedWithoutDisplay", {"wayland", ":0", ""}, "no Wayland display is set"},
        UnreachableCase{"OtherPlatform", {"vnc", "", ""}, "\"vnc\" (QT_QPA_PLATFORM)"}),
    [](const testing::TestParamInfo<UnreachableCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace zibbo
