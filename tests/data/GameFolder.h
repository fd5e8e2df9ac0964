#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

// Paths into the generated folder and small readers the data tests share.
namespace GameFolder {

QString path(const QString& relative);  // "anim\\son.bmp" or "anim/son.bmp" inside the game folder
QString builtinPath(const QString& name);
QByteArray readAll(const QString& fullPath);
// A file's whole bytes as the game's own readers take them; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);

// Every file name the game itself opens, written as the game writes them.
QStringList namedFiles();

// config.cfg split into words: the sound flag then three words per house.
QStringList levelListWords();

struct Sound {
    bool opened = false;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1
    long frames() const { return channels ? long(samples.size()) / channels : 0; }
    double seconds() const { return sampleRate ? double(frames()) / sampleRate : 0; }
};
Sound readSound(const QString& fullPath);

// Pixels of the colour at the bottom-left corner that cannot be reached from the picture's border
// through pixels of that same colour (stepping to any of the eight neighbours): spots inside the
// figure, such as dark eyes drawn in the see-through colour, where the house would show through.
int enclosedSeeThroughPixels(const QImage& picture);

}  // namespace GameFolder
