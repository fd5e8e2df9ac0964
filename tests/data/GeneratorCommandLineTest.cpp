#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A command line zibbo-gen must refuse: the build would otherwise take a folder made from a
// misspelt or unfinished command for the one it asked for.
struct RefusedCommand {
    const char* name;
    QStringList arguments;  // "GAME" and "BUILTIN" stand for two fresh folders
    const char* said;       // in the error output
};

class GeneratorCommandLine : public ::testing::TestWithParam<RefusedCommand> {};

TEST_P(GeneratorCommandLine, RefusesWithUsageAndWritesNothing) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString game = scratch.filePath("game"), builtin = scratch.filePath("builtin");
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("GAME", game);
    arguments.replaceInStrings("BUILTIN", builtin);

    QProcess gen;
    gen.start(ZIBBO_GEN_EXE, arguments);
    ASSERT_TRUE(gen.waitForFinished(60000));
    const QString errors = QString::fromUtf8(gen.readAllStandardError());
    EXPECT_EQ(gen.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gen.exitCode(), 2) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(GetParam().said)) << qPrintable(errors);
    EXPECT_TRUE(errors.contains("--builtin <DIR>")) << "no usage in: " << qPrintable(errors);
    EXPECT_FALSE(QDir(game).exists());
    EXPECT_FALSE(QDir(builtin).exists());
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, GeneratorCommandLine,
    ::testing::Values(
        RefusedCommand{"MisspeltOption", {"--game", "GAME", "--biultin", "BUILTIN"}, "biultin"},
        RefusedCommand{"UnknownOptionBesideGoodOnes",
                       {"--game", "GAME", "--builtin", "BUILTIN", "--fast"},
                       "fast"},
        RefusedCommand{"OptionWithoutItsValue", {"--builtin", "BUILTIN", "--game"}, "'--game'"},
        RefusedCommand{"WordTooMany", {"--game", "GAME", "--builtin", "BUILTIN", "music"}, "music"},
        RefusedCommand{"NoGameFolder", {"--builtin", "BUILTIN"}, "missing --game"},
        RefusedCommand{"NoBuiltinFolder", {"--game", "GAME"}, "missing --builtin"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
