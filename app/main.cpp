/*
 * Starts the game on the current working directory and turns the outcome into a process exit
 * status. A display check comes first, then the QApplication, then a lock on the folder; only
 * after those is the game built, shown and run until its main window reports that it has closed. A
 * refusal to start goes to standard error, while an exception inside the try block is shown in a
 * message box, which needs the application object that outlives that block.
 */
#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/GameApp.h"
#include "core/GameTitle.h"
#include "ui/GameFolderLock.h"
#include "ui/QtErrorReporter.h"
#include "ui/StartupDisplay.h"

namespace {

// The game could not start: no display, another game on the folder, or a start-up error.
constexpr int startFailed = EXIT_FAILURE;

}  // namespace

int main(int argc, char** argv) {
    const auto display = zibbo::StartupDisplay::ofThisProcess();
    if (const auto missing = zibbo::StartupDisplay::missing(display)) {
        std::cerr << *missing << std::endl;
        return startFailed;
    }
    // Held by pointer so that it can end right after the QApplication constructor, the only step
    // it spans.
    auto watch = std::make_unique<zibbo::StartupDisplay>(display, startFailed);
    QApplication app(argc, argv);
    watch.reset();

    const QString title = QString::fromUtf8(zibbo::gameTitle);
    QApplication::setApplicationName(title);
    QApplication::setDesktopFileName(QStringLiteral(ZIBBO_APP_ID));
    // The main window's close ends the game, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    zibbo::QtErrorReporter errors;
    int status = EXIT_SUCCESS;
    try {
        const std::filesystem::path folder = std::filesystem::current_path();
        // Before anything reads or writes the folder: a second game on it must leave it alone.
        const zibbo::GameFolderLock lock(folder);
        if (lock.state() == zibbo::GameFolderLock::State::heldElsewhere) {
            std::cerr << "zibbo-nuffi: the game is already running in " << folder.string() << " ("
                      << lock.path().filename().string() << ")" << std::endl;
            zibbo::GameFolderLock::tellHeldElsewhere();
            return startFailed;
        }
        if (lock.state() == zibbo::GameFolderLock::State::unavailable)
            std::cerr << "zibbo-nuffi: no lock file can be made in " << folder.string()
                      << "; a second game started on this folder would not be noticed" << std::endl;
        zibbo::GameApp game(folder, errors, std::cerr);
        // Queued, so quit runs from the event loop: a close reported before exec() begins still
        // ends it.
        QObject::connect(&game.mainWindow(), &zibbo::Tgamepole::closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        game.start();
        app.exec();
        // Read here because the game is destroyed at the end of the try block.
        status = game.exitStatus();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, title, QString::fromStdString(e.what()));
        return startFailed;
    } catch (...) {
        QMessageBox::critical(nullptr, title, QString());
        return startFailed;
    }
    return status;
}
