// zibbo-gen: makes the default game folder from source.
// Usage: zibbo-gen --game DIR --builtin DIR [--sheet FILE.png] [--icons DIR] [--stamp FILE]

#include "GameFolderWriter.h"
#include "IconArtist.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    // drawing text needs a GUI application, and the build has no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString game, builtin, sheet, icons, stamp;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--game")
            game = args[i + 1];
        else if (args[i] == "--builtin")
            builtin = args[i + 1];
        else if (args[i] == "--sheet")
            sheet = args[i + 1];
        else if (args[i] == "--icons")
            icons = args[i + 1];
        else if (args[i] == "--stamp")
            stamp = args[i + 1];
    }
    if (game.isEmpty() || builtin.isEmpty()) {
        std::fprintf(stderr,
                     "usage: zibbo-gen --game DIR --builtin DIR [--sheet FILE.png] [--icons DIR] "
                     "[--stamp FILE]\n");
        return 2;
    }

    GameFolderWriter writer(game, builtin, sheet);
    if (!writer.writeAll()) {
        for (const QString& problem : writer.errors())
            std::fprintf(stderr, "zibbo-gen: failed: %s\n", qPrintable(problem));
        return 1;
    }
    if (!icons.isEmpty() && !IconArtist::writeAll(icons, QStringLiteral("zibbo-nuffi"))) {
        std::fprintf(stderr, "zibbo-gen: failed: cannot write the icons into %s\n",
                     qPrintable(icons));
        return 1;
    }
    if (!stamp.isEmpty()) {
        QFile file(stamp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("done\n") != 5)
            return 1;
    }
    return 0;
}
