#include "GameFolderWriter.h"

#include "BmpFile.h"
#include "BubbleArtist.h"
#include "ContactSheet.h"
#include "HelpFile.h"
#include "HouseArtist.h"
#include "HouseCatalog.h"
#include "IconArtist.h"
#include "PaletteQuantizer.h"
#include "PetArtist.h"
#include "PosterArtist.h"
#include "SoundWriter.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <exception>
#include <utility>

#include "files/GameFiles.h"
#include "files/SaveFile.h"
#include "platform/jpeg/JpegEncoder.h"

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

QByteArray GameFolderWriter::startingSave() {
    const auto houses = static_cast<int32_t>(HouseCatalog::houses().size());
    return QByteArray::fromStdString(zibbo::SaveFile::format(zibbo::SaveFile::newPlayer(houses)));
}

bool GameFolderWriter::writeJpeg(const QString& path, const QImage& picture) {
    try {
        return writeBytes(path, QByteArray::fromStdString(zibbo::JpegEncoder::encode(picture)));
    } catch (const std::exception& e) {
        problems << path + ": " + QString::fromUtf8(e.what());
        return false;
    }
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
    using zibbo::media::Bubble;
    using zibbo::media::Pet;
    for (const Pet pet : zibbo::media::all<Pet>()) {
        const QString name = PetArtist::stem(pet);
        const QImage picture = PaletteQuantizer::toIndexed(PetArtist::draw(pet), petSeeThrough);
        sprites.insert(name, picture);
        check(BmpFile::writeIndexed(root.filePath("anim/" + name + ".bmp"), picture), name);
    }
    for (const Bubble bubble : zibbo::media::all<Bubble>()) {
        const QString name = BubbleArtist::stem(bubble);
        const QImage picture =
            PaletteQuantizer::toIndexed(BubbleArtist::draw(bubble), bubbleSeeThrough);
        sprites.insert(name, picture);
        check(BmpFile::writeIndexed(root.filePath("anim/" + name + ".bmp"), picture), name);
    }
    // built into the executable: the pet standing, facing the viewer, and the burger thought
    check(
        BmpFile::writeIndexed(builtin + "/zibbo.bmp", sprites.value(PetArtist::stem(Pet::standf0))),
        "builtin zibbo");
    check(BmpFile::writeIndexed(builtin + "/mind.bmp",
                                sprites.value(BubbleArtist::stem(Bubble::mindeat))),
          "builtin mind");
    // and the pet's face for the tray and the notifications
    check(IconArtist::writeFaces(builtin), "builtin faces");
    QByteArray qrc =
        "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/builtin\">\n"
        "  <file>zibbo.bmp</file>\n  <file>mind.bmp</file>\n";
    for (int size : IconArtist::faceSizes())
        for (bool alarm : {false, true})
            qrc += "  <file>" + IconArtist::faceName(size, alarm).toLatin1() + "</file>\n";
    check(writeBytes(builtin + "/builtin.qrc", qrc + "</qresource>\n</RCC>\n"), "builtin.qrc");

    using zibbo::GameFiles;
    check(writeJpeg(root.filePath(GameFiles::titlePictureName), PosterArtist::title()),
          "title.jpg");
    check(writeJpeg(root.filePath(GameFiles::gameOverPictureName), PosterArtist::gameOver()),
          "end.jpg");

    std::vector<QImage> housePictures;
    for (const HouseDescription& h : HouseCatalog::houses()) {
        const QImage picture = HouseArtist::draw(h);
        housePictures.push_back(picture);
        check(BmpFile::writeTrueColour(root.filePath("maps/" + h.stem + ".bmp"), picture),
              h.stem + ".bmp");
        check(writeBytes(root.filePath("maps/" + h.stem + ".map"),
                         HouseCatalog::mapFileText(h).toLatin1()),
              h.stem + ".map");
    }
    problems << SoundWriter(SoundWriter::defaultSoundFont()).writeAll(root, HouseCatalog::houses());

    check(writeBytes(root.filePath(GameFiles::levelListName), levelList()), "config.cfg");
    check(writeBytes(root.filePath(GameFiles::saveFileName), startingSave()), "MCI32.dll");
    check(writeBytes(root.filePath(GameFiles::helpFileName), HelpFile::bytes()), "help.txt");

    if (!sheet.isEmpty())
        check(ContactSheet::compose(sprites, housePictures).save(sheet, "PNG"), "contact sheet");
    return problems.isEmpty();
}
