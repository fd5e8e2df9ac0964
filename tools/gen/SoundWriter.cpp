/*
 * Turns each house and each activity effect into one job that composes a sound and writes it to
 * its own file under the game folder. The jobs are all listed first; then the calling thread and
 * its helpers take them in turn from a shared counter. Each job leaves its error text in a slot of
 * its own, and the slots are read only after all the threads have finished.
 */
#include "SoundWriter.h"

#include "AudioFile.h"
#include "EffectComposer.h"
#include "MusicComposer.h"
#include "SoundFontRenderer.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

std::string SoundWriter::defaultSoundFont() { return ZIBBO_SOUNDFONT; }

SoundWriter::SoundWriter(std::string soundFont) : soundFont_(std::move(soundFont)) {}

QStringList SoundWriter::writeAll(const QDir& gameRoot,
                                  const std::vector<HouseDescription>& houses) const {
    // One renderer serves all the threads by reference: render() is const and builds a fresh
    // synthesiser on each call, so they share only its path.
    const SoundFontRenderer renderer(soundFont_);
    // each job writes one file and leaves its problem, if any, in its own slot
    struct Job {
        QString path;  // in the game folder
        std::function<std::string()> run;
    };
    std::vector<Job> jobs;
    for (const HouseDescription& house : houses) {
        const QString path = "music/" + house.stem + ".ogg";
        jobs.push_back(
            {path, [&renderer, gameRoot, house, path] {
                 std::string error;
                 const LoopBuffer tune = MusicComposer::compose(house.theme, renderer, error);
                 if (error.empty() && !AudioFile::writeOgg(gameRoot.filePath(path), tune))
                     error = "cannot write it";
                 return error;
             }});
    }
    for (const zibbo::media::Effect effect : zibbo::media::all<zibbo::media::Effect>()) {
        const QString path = "sound/" + EffectComposer::stem(effect) + ".wav";
        jobs.push_back(
            {path, [&renderer, gameRoot, effect, path] {
                 std::string error;
                 const LoopBuffer sound = EffectComposer::compose(effect, renderer, error);
                 if (error.empty() && !AudioFile::writeWav16(gameRoot.filePath(path), sound))
                     error = "cannot write it";
                 return error;
             }});
    }
    // Sized before any thread starts, so each worker writes to a different element without a lock,
    // and the problems come out in job order.
    std::vector<QString> outcomes(jobs.size());
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string error;
            // An exception that left a helper thread would end the whole program.
            try {
                error = jobs[i].run();
            } catch (const std::exception& e) {
                // a score that does not add up says where; the other sounds go on
                error = e.what();
            }
            if (!error.empty()) outcomes[i] = jobs[i].path + ": " + QString::fromStdString(error);
        }
    };
    // hardware_concurrency() may return 0. The calling thread works too, so 8 cores and 5 jobs
    // start 4 helpers.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::min<size_t>(cores, jobs.size()); ++i)
        helpers.emplace_back(worker);
    worker();
    for (std::thread& t : helpers) t.join();

    QStringList problems;
    for (const QString& outcome : outcomes)
        if (!outcome.isEmpty()) problems << outcome;
    return problems;
}
