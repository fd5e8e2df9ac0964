#include "GameFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

}  // namespace

// Nothing generated is kept in the repository, so every build must make exactly the same folder.
TEST(Generator, SecondRunWritesTheSameBytes) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString game = scratch.filePath("game"), builtin = scratch.filePath("builtin");
    QProcess gen;
    gen.start(ZIBBO_GEN_EXE, {"--game", game, "--builtin", builtin});
    // ten minutes of music per house take the generator minutes on a busy machine: the test's
    // own time limit (ctest) bounds the wait
    ASSERT_TRUE(gen.waitForFinished(-1));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();

    const QStringList expected = filesUnder(ZIBBO_GAME_DIR);
    const QStringList written = filesUnder(game);
    // the build's folder may also hold files the game writes while it is played
    for (const QString& name : written) {
        EXPECT_TRUE(expected.contains(name)) << qPrintable(name);
        EXPECT_EQ(GameFolder::readAll(game + '/' + name),
                  GameFolder::readAll(GameFolder::path(name)))
            << qPrintable(name);
    }
    EXPECT_GE(written.size(), 50);
    const QStringList builtins = filesUnder(builtin);
    EXPECT_TRUE(builtins.contains("face-alarm-22.png"));
    for (const QString& name : builtins)
        EXPECT_EQ(GameFolder::readAll(builtin + '/' + name),
                  GameFolder::readAll(GameFolder::builtinPath(name)))
            << qPrintable(name);
}
