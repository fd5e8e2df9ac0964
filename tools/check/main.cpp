// zibbo-check [FOLDER] [--overlay DIR]: checks a game folder and says what to mend.
#include <QDir>
#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <string>

#include "FolderChecker.h"
#include "HouseOverlay.h"

namespace {

// Scripts can tell the outcomes apart: 0 for a folder without problems, 1 for problems found, 2
// when the run could not be done as asked. The last covers bad arguments, a missing folder and an
// overlay that cannot be written.
constexpr int exitProblems = 1;
constexpr int exitUsage = 2;

int usage() {
    std::cerr
        << "usage: zibbo-check [FOLDER] [--overlay DIR]\n"
           "  Checks the game folder (default: the current folder): the level list, every house's\n"
           "  picture, map file and music, the pictures and sounds the game names, and the save "
           "file.\n"
           "  --overlay DIR  also writes each house picture with its zones drawn over it, as "
           "PNG.\n";
    return exitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folderName = ".";
    std::string overlayDir;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // As the last word, --overlay has no folder after it; it then falls through to the usage
        // branch, because it starts with a dash.
        if (arg == "--overlay" && i + 1 < argc) {
            overlayDir = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            usage();
            // The value usage() returns is dropped here, since asking for help is not an error.
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && !folderGiven) {
            // A second folder name, or an empty argument, ends in the usage branch.
            folderName = arg;
            folderGiven = true;
        } else {
            return usage();
        }
    }
    if (!std::filesystem::is_directory(folderName)) {
        std::cerr << "zibbo-check: " << folderName << " is not a folder\n";
        return exitUsage;
    }

    // The checker keeps a reference to this folder, so it must be declared first and outlive the
    // checker.
    const zibbo::GameFolder folder(folderName);
    zibbo::check::FolderChecker checker(folder);
    // run() has to come before houses(), which is filled by it.
    const auto problems = checker.run();
    for (const auto& problem : problems) std::cout << problem.text() << "\n";

    if (!overlayDir.empty()) {
        // Drawing needs no screen: text is drawn with the offscreen platform's fonts.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt picks its platform plugin while this object is built, so the variable must be set
        // before it. A platform the user has already chosen is kept. Fonts also need the
        // application object, so it has to exist before the first draw().
        QGuiApplication app(argc, argv);
        QDir().mkpath(QString::fromStdString(overlayDir));
        for (const auto& house : checker.houses()) {
            const QImage overlay = zibbo::check::HouseOverlay::draw(house);
            // A house that cannot be drawn is named and passed over; it does not change the exit
            // code by itself.
            if (overlay.isNull()) {
                std::cout << "house " << house.number
                          << ": no overlay (its picture or map file did not read)\n";
                continue;
            }
            const QString path = QDir(QString::fromStdString(overlayDir))
                                     .filePath(zibbo::check::HouseOverlay::fileName(house));
            // A failed write ends the run at once with code 2, even when problems were found;
            // those have already been printed, but the closing count is not.
            if (!overlay.save(path, "PNG")) {
                std::cerr << "zibbo-check: cannot write " << path.toStdString() << "\n";
                return exitUsage;
            }
            std::cout << "wrote " << path.toStdString() << "\n";
        }
    }

    if (problems.empty()) {
        std::cout << folderName << ": " << checker.houses().size()
                  << " houses, no problems found\n";
        return 0;
    }
    std::cout << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " found\n";
    return exitProblems;
}
