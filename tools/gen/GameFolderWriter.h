#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

// Writes the whole default game folder, the built-in pictures and the review sheet.
class GameFolderWriter {
public:
    static constexpr int soundFlag = 1;
    // The starting save: needs 50, habits 1, the pet at (335, 330), house 1 of 1 opened,
    // 420 half-minutes to the next house, up to three more houses.
    static constexpr const char* startingSave =
        "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3";
    static constexpr QRgb petSeeThrough = 0xFF000000u;     // black, as the built-in pet picture
    static constexpr QRgb bubbleSeeThrough = 0xFF404040u;  // dark grey, as the built-in bubble

    GameFolderWriter(QString gameDir, QString builtinDir, QString sheetPath);

    bool writeAll();
    const QStringList& errors() const { return problems; }

    // Text of config.cfg.
    static QByteArray levelList();

private:
    bool writeBytes(const QString& path, const QByteArray& bytes);
    void check(bool ok, const QString& what);

    QString game;
    QString builtin;
    QString sheet;
    QStringList problems;
};
