/*
 * Finds and reads files of the generated folders for the data tests, and measures pictures and
 * sounds. Most readers report failure through an empty result instead of stopping the test, so
 * callers must check what they get. Names in the game's own spelling go through path() first; the
 * readers take full paths.
 */
#include "GameFolder.h"

#include <QFile>
#include <QRegularExpression>

#include <sndfile.h>

#include <deque>
#include <fstream>
#include <iterator>

#include "core/MediaNames.h"

namespace GameFolder {

QString path(const QString& relative) {
    QString p = relative;
    // Backslashes go first, since a doubled backslash only becomes the "//" that the next line
    // collapses after this step.
    p.replace('\\', '/');
    p.replace("//", "/");
    return QString(ZIBBO_GAME_DIR) + '/' + p;
}

QString builtinPath(const QString& name) { return QString(ZIBBO_BUILTIN_DIR) + '/' + name; }

QByteArray readAll(const QString& fullPath) {
    QFile file(fullPath);
    // A file that cannot be opened looks the same as an empty one to the caller.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

QStringList namedFiles() {
    QStringList names;
    for (const char* file : zibbo::media::petFiles) names << file;
    for (const char* file : zibbo::media::bubbleFiles) names << file;
    names << "anim/end.jpg"
          << "anim/title.jpg";
    for (const char* file : zibbo::media::effectFiles) names << file;
    names << "config.cfg"
          << "MCI32.dll"
          << "help.txt";
    return names;
}

QStringList levelListWords() {
    // Latin-1 turns each byte into one character, so word lengths are byte counts. Skipping empty
    // parts keeps a trailing line end from adding a word.
    return QString::fromLatin1(readAll(path("config.cfg")))
        .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

Sound readSound(const QString& fullPath) {
    Sound sound;
    // libsndfile wants the format field zeroed before opening a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(fullPath.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file) return sound;
    sound.opened = true;
    sound.format = info.format;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(file, sound.samples.data(), info.frames);
    // Fewer frames than the header promised may arrive; cutting the buffer keeps unread zeros from
    // passing as silence.
    sound.samples.resize(static_cast<size_t>(got * info.channels));
    sf_close(file);
    return sound;
}

int enclosedSeeThroughPixels(const QImage& picture) {
    const int w = picture.width(), h = picture.height();
    const QRgb key = picture.pixel(0, h - 1);
    std::vector<char> reached(static_cast<size_t>(w * h), 0);
    std::deque<std::pair<int, int>> queue;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y * w + x)] ||
            picture.pixel(x, y) != key)
            return;
        // Marking before queueing lets each pixel enter the queue at most once, so the fill ends.
        reached[size_t(y * w + x)] = 1;
        queue.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        // Diagonal steps count: a key-coloured pixel inside a closed ring is enclosed, but one
        // key-coloured corner in that ring lets the fill reach it.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) visit(x + dx, y + dy);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (picture.pixel(x, y) == key && !reached[size_t(y * w + x)]) ++enclosed;
    return enclosed;
}

}  // namespace GameFolder
