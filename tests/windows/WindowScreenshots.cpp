// Writes a PNG of each of the six windows into the folder given, to check their look by eye:
// Cyrillic readable, nothing cut off.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>

#include "WindowsTestGame.h"
#include "platform/jpeg/JpegEncoder.h"
#include "ui/TabbedNotebook.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/unit2.h"

namespace {

// Gives back the bytes of a JPEG file, one flat colour with white text in the middle, so that the
// windows have pictures to open without any stored in the tests.
std::string poster(int width, int height, const QString& text, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    // Painting has to end before the image is read for encoding.
    painter.end();
    return zibbo::JpegEncoder::encode(image);
}

// Draws the widget into a pixmap, so it does not have to be on a screen. A failed write is printed
// and the run goes on with the next picture; the folder is not created here.
void save(QWidget& window, const QString& folder, const char* name) {
    const QString file = folder + "/" + name + ".png";
    if (!window.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when it is built. A value set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    using namespace zibbo;

    test::WindowsTestGame world;
    // The files are written before the windows that show them are built.
    world.fixture.write("anim/end.jpg",
                        poster(320, 200, QStringLiteral("GAME OVER"), QColor(120, 20, 30)));
    world.fixture.write("anim/title.jpg",
                        poster(400, 260, QStringLiteral("ZIBBO NUFFI"), QColor(30, 90, 150)));
    world.fixture.write(
        "help.txt",
        "Зиббо живёт в доме и сам решает, чем заняться. Щёлкните по нему, чтобы взять, и "
        "щёлкните ещё раз над комнатой, чтобы опустить его там. Хвалите и ругайте его, пока он "
        "занят делом: так растут и слабеют его привычки.\r\nвторая строка\r\n");
    GameState& s = world.game->sim.state;
    for (int i = 0; i < GameState::needCount; ++i) {
        // Needs run from -2 to 88 and habits from 100 to 127, so the pictures show bars stopped at
        // both ends. Habit 0 stays at 100 and earns no remark; the other nine do.
        s.need(i) = 10 * i - 2;
        s.habit(i) = 100 + 3 * i;
    }
    s.mapsOpen = 3;
    s.mapIndex = 2;

    Tstatistic statistic(world.game->sim);
    // Fills the bars for the first picture, and tabClick below takes its remarks from them.
    statistic.Timer1Timer();
    statistic.show();
    save(statistic, out, "statistic-start");
    auto* notebook = statistic.findChild<TabbedNotebook*>(QStringLiteral("tab"));
    notebook->setCurrentIndex(9);
    save(statistic, out, "statistic-sleep");
    notebook->setCurrentIndex(10);
    // Called by hand, since turning the page from code is not a click on the tabs.
    statistic.tabClick();
    save(statistic, out, "statistic-remarks");

    Tmenu menu(world.game->sim, world.game->files);
    save(menu, out, "menu-before-show");
    menu.show();
    save(menu, out, "menu");

    Tgameover gameover(world.game->folder, world.game->errors);
    gameover.show();
    save(gameover, out, "gameover");
    // Declared before the title window, which gets a pointer to it, so it is destroyed after that
    // window.
    QWidget mainWindow;
    Tnewgame title(world.game->folder, world.game->errors, &mainWindow);
    title.show();
    save(title, out, "newgame");
    Tabout about;
    about.show();
    save(about, out, "about");
    Thelp help(world.game->folder);
    help.show();
    save(help, out, "help");
    // The exit code is 0 even when errors were collected, so the caller has to look at stderr.
    for (const auto& e : world.game->errors.errors())
        std::fprintf(stderr, "error: %s\n", e.c_str());
    return 0;
}
