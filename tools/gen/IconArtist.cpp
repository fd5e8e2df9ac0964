/*
 * Makes the program's icons from the drawing of the pet, as desktop icons in a hicolor folder tree
 * and as tray faces in a calm and an alarmed form. The pet is drawn large once, cropped to its
 * visible pixels and kept; draw() shrinks that picture to each size, and drawAlarm() recolours the
 * result. Both writers stop at the first failure and return false, leaving the files already
 * written in place.
 */
#include "IconArtist.h"

#include "PetArtist.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int drawingScale = 16;  // the pet is drawn this many times enlarged, then shrunk
constexpr double margin = 0.03;   // of the icon size, on each side

// The pet facing the player, cut to the pixels it covers: on its own it is all face.
QImage face() {
    const QImage pet = PetArtist::draw(zibbo::media::Pet::standf0, drawingScale)
                           .convertToFormat(QImage::Format_ARGB32);
    // Grows to take in each pixel that is not fully transparent. If there were none it would stay
    // null, and copy() would return the whole picture.
    QRect covered;
    for (int y = 0; y < pet.height(); ++y)
        for (int x = 0; x < pet.width(); ++x)
            if (qAlpha(pet.pixel(x, y)) > 0) covered |= QRect(x, y, 1, 1);
    return pet.copy(covered);
}

}  // namespace

const QList<int>& IconArtist::sizes() {
    static const QList<int> all(zibbo::media::desktopIconSizes.begin(),
                                zibbo::media::desktopIconSizes.end());
    return all;
}

QImage IconArtist::draw(int size) {
    static const QImage pet = face();
    // At size 16 this gives 15.04, cut to 15; the lower bound of 1 keeps tiny sizes from scaling
    // to nothing.
    const int inner = std::max(1, int(size * (1.0 - 2 * margin)));
    const QImage scaled = pet.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the border around the face must be cleared.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    p.end();
    return icon;
}

QImage IconArtist::drawAlarm(int size) {
    // Greyed like a face gone pale, then washed with red: alarm at a glance, even at 16 pixels.
    constexpr int redFloor = 80;
    constexpr double redShare = 0.7, otherShare = 0.42;
    QImage icon = draw(size);
    for (int y = 0; y < icon.height(); ++y) {
        // Reading the row as QRgb relies on draw() returning Format_ARGB32.
        auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x) {
            const int grey = qGray(line[x]);
            const int other = int(grey * otherShare);
            // Grey 100 becomes red 150 with 42 for green and blue; white would reach 258 and is
            // capped at 255. Alpha is kept, so the outline does not change.
            line[x] = qRgba(std::min(255, redFloor + int(grey * redShare)), other, other,
                            qAlpha(line[x]));
        }
    }
    return icon;
}

bool IconArtist::writeAll(const QString& dir, const QString& name) {
    for (int size : sizes()) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
        // mkpath() also succeeds when the folder already exists, so icons can be written again in
        // place.
        if (!QDir().mkpath(folder) || !draw(size).save(folder + "/" + name + ".png", "PNG"))
            return false;
    }
    return true;
}

const QList<int>& IconArtist::faceSizes() {
    static const QList<int> all(zibbo::media::trayFaceSizes.begin(),
                                zibbo::media::trayFaceSizes.end());
    return all;
}

QString IconArtist::faceName(int size, bool alarm) {
    return QString::fromStdString(zibbo::media::trayFaceFile(size, alarm));
}

bool IconArtist::writeFaces(const QString& dir) {
    for (int size : faceSizes()) {
        // Unlike writeAll(), this creates no folder: dir must exist already.
        if (!draw(size).save(dir + "/" + faceName(size, false), "PNG") ||
            !drawAlarm(size).save(dir + "/" + faceName(size, true), "PNG"))
            return false;
    }
    return true;
}
