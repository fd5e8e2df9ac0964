#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>

// Writes the whole default game folder, the built-in pictures and the review sheet.
class GameFolderWriter {
public:
    static constexpr int soundFlag = 1;
    static constexpr QRgb petSeeThrough = 0xFF000000u;     // black, as the built-in pet picture
    static constexpr QRgb bubbleSeeThrough = 0xFF404040u;  // dark grey, as the built-in bubble

    GameFolderWriter(QString gameDir, QString builtinDir, QString sheetPath);

    bool writeAll();
    const QStringList& errors() const { return problems; }

    // Text of config.cfg.
    static QByteArray levelList();
    // The save a new player starts from.
    static QByteArray startingSave();

private:
    bool writeBytes(const QString& path, const QByteArray& bytes);
    bool writeJpeg(const QString& path, const QImage& picture);
    void check(bool ok, const QString& what);

    QString game;
    QString builtin;
    QString sheet;
    QStringList problems;
};
