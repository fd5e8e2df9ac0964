#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/GameApp.h"
#include "core/GameTitle.h"
#include "ui/QtErrorReporter.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(zibbo::gameTitle);
    QApplication::setApplicationName(title);
    QApplication::setDesktopFileName(QStringLiteral("zibbo-nuffi"));
    // The main window's close ends the game, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    zibbo::QtErrorReporter errors;
    try {
        zibbo::GameApp game(std::filesystem::current_path(), errors, std::cerr);
        QObject::connect(&game.mainWindow(), &zibbo::Tgamepole::closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        game.start();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, title, QString::fromStdString(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, title, QString());
    }
    return 0;
}
