#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "core/MediaNames.h"

// The desktop icon: the pet's face, drawn with the pet's own artist at each icon size.
class IconArtist {
public:
    static const QList<int>& sizes();  // pixels, media::desktopIconSizes
    static QImage draw(int size);
    // The same face in grey and red, for the tray while the pet is in alarm.
    static QImage drawAlarm(int size);
    // Writes DIR/hicolor/<size>x<size>/apps/NAME.png for every size; false on a write failure.
    static bool writeAll(const QString& dir, const QString& name);

    // The faces built into the game for its tray icon and notifications, plain and in alarm.
    static const QList<int>& faceSizes();           // media::trayFaceSizes
    static QString faceName(int size, bool alarm);  // "face-22.png", "face-alarm-22.png"
    static bool writeFaces(const QString& dir);
};
