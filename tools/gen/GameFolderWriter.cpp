#include "GameFolderWriter.h"

#include "AudioFile.h"
#include "BmpFile.h"
#include "BubbleArtist.h"
#include "ContactSheet.h"
#include "EffectComposer.h"
#include "HelpText.h"
#include "HouseArtist.h"
#include "HouseCatalog.h"
#include "IconArtist.h"
#include "JpegFile.h"
#include "MusicComposer.h"
#include "PaletteQuantizer.h"
#include "PetArtist.h"
#include "PosterArtist.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <utility>

GameFolderWriter::GameFolderWriter(QString gameDir, QString builtinDir, QString sheetPath)
    : game(std::move(gameDir)), builtin(std::move(builtinDir)), sheet(std::move(sheetPath)) {}

QByteArray GameFolderWriter::levelList() {
    QByteArray text = QByteArray::number(soundFlag) + '\n';
    for (const HouseDescription& h : HouseCatalog::houses()) {
        const QByteArray stem = h.stem.toLatin1();
        text += "maps\\" + stem + ".map maps\\" + stem + ".bmp music\\" + stem + ".ogg\n";
    }
    return text;
}

bool GameFolderWriter::writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

void GameFolderWriter::check(bool ok, const QString& what) {
    if (!ok) problems << what;
}

bool GameFolderWriter::writeAll() {
    const QDir root(game);
    for (const char* sub : {"anim", "sound", "maps", "music"})
        check(root.mkpath(sub), QString("cannot create %1/%2").arg(game, sub));
    check(QDir().mkpath(builtin), "cannot create " + builtin);

    QMap<QString, QImage> sprites;
    for (const QString& name : PetArtist::pictureNames()) {
        const QImage picture = PaletteQuantizer::toIndexed(PetArtist::draw(name), petSeeThrough);
        sprites.insert(name, picture);
        check(BmpFile::writeIndexed(root.filePath("anim/" + name + ".bmp"), picture), name);
    }
    for (const QString& name : BubbleArtist::pictureNames()) {
        const QImage picture =
            PaletteQuantizer::toIndexed(BubbleArtist::draw(name), bubbleSeeThrough);
        sprites.insert(name, picture);
        check(BmpFile::writeIndexed(root.filePath("anim/" + name + ".bmp"), picture), name);
    }
    // built into the executable: the pet standing, facing the viewer, and the burger thought
    check(BmpFile::writeIndexed(builtin + "/zibbo.bmp", sprites.value("standf0")), "builtin zibbo");
    check(BmpFile::writeIndexed(builtin + "/mind.bmp", sprites.value("mindeat")), "builtin mind");
    // and the pet's face for the tray and the notifications
    check(IconArtist::writeFaces(builtin), "builtin faces");
    QByteArray qrc =
        "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/builtin\">\n"
        "  <file>zibbo.bmp</file>\n  <file>mind.bmp</file>\n";
    for (int size : IconArtist::faceSizes())
        for (bool alarm : {false, true})
            qrc += "  <file>" + IconArtist::faceName(size, alarm).toLatin1() + "</file>\n";
    check(writeBytes(builtin + "/builtin.qrc", qrc + "</qresource>\n</RCC>\n"), "builtin.qrc");

    check(JpegFile::write(root.filePath("anim/title.jpg"), PosterArtist::title()), "title.jpg");
    check(JpegFile::write(root.filePath("anim/end.jpg"), PosterArtist::gameOver()), "end.jpg");

    std::vector<QImage> housePictures;
    int number = 1;
    for (const HouseDescription& h : HouseCatalog::houses()) {
        const QImage picture = HouseArtist::draw(h);
        housePictures.push_back(picture);
        check(BmpFile::writeTrueColour(root.filePath("maps/" + h.stem + ".bmp"), picture),
              h.stem + ".bmp");
        check(writeBytes(root.filePath("maps/" + h.stem + ".map"),
                         HouseCatalog::mapFileText(h).toLatin1()),
              h.stem + ".map");
        check(AudioFile::writeOgg(root.filePath("music/" + h.stem + ".ogg"),
                                  MusicComposer::compose(number)),
              h.stem + ".ogg");
        ++number;
    }

    for (const QString& name : EffectComposer::effectNames())
        check(AudioFile::writeWav16(root.filePath("sound/" + name + ".wav"),
                                    EffectComposer::compose(name)),
              name + ".wav");

    check(writeBytes(root.filePath("config.cfg"), levelList()), "config.cfg");
    check(writeBytes(root.filePath("MCI32.dll"), QByteArray(startingSave)), "MCI32.dll");
    check(writeBytes(root.filePath("help.txt"), HelpText::fileBytes()), "help.txt");

    if (!sheet.isEmpty())
        check(ContactSheet::compose(sprites, housePictures).save(sheet, "PNG"), "contact sheet");
    return problems.isEmpty();
}
