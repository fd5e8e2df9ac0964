// zibbo-gen: makes the default game folder from source.
// Usage: zibbo-gen --game DIR --builtin DIR [--sheet FILE.png] [--icons DIR] [--stamp FILE]

#include "GameFolderWriter.h"
#include "IconArtist.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

// The two codes let a calling build tell work that failed from a command line that was wrong.
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    // drawing text needs a GUI application, and the build has no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Makes the default game folder from source.");
    const QCommandLineOption game("game", "Write the game folder into DIR.", "DIR");
    const QCommandLineOption builtin("builtin", "Write the built-in pictures into DIR.", "DIR");
    const QCommandLineOption sheet("sheet", "Also draw every picture on one PNG sheet.", "FILE");
    const QCommandLineOption icons("icons", "Also write the desktop icons into DIR.", "DIR");
    const QCommandLineOption stamp("stamp", "Write FILE once everything is written.", "FILE");
    parser.addOptions({game, builtin, sheet, icons, stamp});
    parser.addHelpOption();
    // An option misspelt or a word too many must not pass for a folder made as asked.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "zibbo-gen: %s\n%s", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText()));
        return exitUsage;
    }
    // parse() only records the help option, where process() would print and exit by itself, so it
    // is answered here. It comes before the check for required options, so that --help alone
    // succeeds.
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    // Mistakes are gathered rather than reported one at a time: "extra --game out" yields
    // "unexpected extra, missing --builtin".
    QStringList mistakes;
    for (const QString& word : parser.positionalArguments()) mistakes << "unexpected " + word;
    for (const QCommandLineOption* needed : {&game, &builtin})
        if (!parser.isSet(*needed)) mistakes << "missing --" + needed->names().front();
    if (!mistakes.isEmpty()) {
        std::fprintf(stderr, "zibbo-gen: %s\n%s", qPrintable(mistakes.join(", ")),
                     qPrintable(parser.helpText()));
        return exitUsage;
    }

    // Without --sheet the third argument is an empty string.
    GameFolderWriter writer(parser.value(game), parser.value(builtin), parser.value(sheet));
    if (!writer.writeAll()) {
        for (const QString& problem : writer.errors())
            std::fprintf(stderr, "zibbo-gen: failed: %s\n", qPrintable(problem));
        return exitFailed;
    }
    const QString iconDir = parser.value(icons);
    // An option that was not given has an empty value, which skips the icons and leaves the run
    // successful.
    if (!iconDir.isEmpty() && !IconArtist::writeAll(iconDir, QStringLiteral("zibbo-nuffi"))) {
        std::fprintf(stderr, "zibbo-gen: failed: cannot write the icons into %s\n",
                     qPrintable(iconDir));
        return exitFailed;
    }
    // The stamp has to stay the last step. Each failure above returns before the file is opened,
    // so a failed run neither creates a stamp nor renews an older one, and a build comparing file
    // times will see the work as still to do.
    if (parser.isSet(stamp)) {
        QFile file(parser.value(stamp));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("done\n") != 5)
            return exitFailed;
    }
    return 0;
}
